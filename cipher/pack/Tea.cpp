/*
 * Wraps the library's TEA as a 64-bit block cipher; keying zero-extends the key to exactly 16
 * bytes, so an 8-byte key gets eight zero bytes.
 */
#include "cipher/pack/Tea.h"

#include <cryptopp/tea.h>

#include "cipher/pack/KeyLength.h"
#include "cipher/pack/LibraryKeying.h"
#include "cipher/pack/PackSelfTest.h"

bool TTea::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TTea>("00000000000000000000000000000000", "0000000000000000",
                                             "41ea3a0a94baa940");
}

void TTea::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    const cipher::pack::ExtendedKey key(Key, {16});
    cipher::pack::keyLibraryBlock<CryptoPP::TEA>(libraryBlock(), key.bytes());
}
