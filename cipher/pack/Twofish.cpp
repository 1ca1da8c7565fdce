/*
 * Wraps the library's Twofish as a 128-bit block cipher; keying zero-extends the key to the next
 * of 16, 24 or 32 bytes, so a 17-byte key runs as a 24-byte key.
 */
#include "cipher/pack/Twofish.h"

#include <cryptopp/twofish.h>

#include "cipher/pack/KeyLength.h"
#include "cipher/pack/LibraryKeying.h"
#include "cipher/pack/PackSelfTest.h"

bool TTwofish::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TTwofish>("00000000000000000000000000000000",
                                                 "00000000000000000000000000000000",
                                                 "9F589F5CF6122C32B6BFEC2F2AE8C35A");
}

void TTwofish::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    const cipher::pack::ExtendedKey key(Key, {16, 24, 32});
    cipher::pack::keyLibraryBlock<CryptoPP::Twofish>(libraryBlock(), key.bytes());
}
