/*
 * Supplies MARS's self-test vector and keys the library's MARS transforms.
 */
#include "cipher/pack/Mars.h"

#include <cryptopp/mars.h>

#include "cipher/pack/KeyLength.h"
#include "cipher/pack/LibraryKeying.h"
#include "cipher/pack/PackSelfTest.h"

bool TMars::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TMars>("00000000000000000000000000000000",
                                              "00000000000000000000000000000000",
                                              "DCC07B8DFB0738D6E30A22DFCF27E886");
}

void TMars::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    // A 20-byte key becomes 24 bytes; one over 56 bytes raises ECipherError, as does any length
    // the library refuses.
    const cipher::pack::ExtendedKey key(Key, {16, 24, 32, 40, 48, 56});
    cipher::pack::keyLibraryBlock<CryptoPP::MARS>(libraryBlock(), key.bytes());
}
