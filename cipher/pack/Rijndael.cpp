/*
 * Wraps the library's Rijndael as AES on 128-bit blocks. Keying first zero-extends the key to the
 * next of 16, 24 or 32 bytes, so a 10-byte key runs as AES-128 with six zero bytes added.
 */
#include "cipher/pack/Rijndael.h"

#include <cryptopp/rijndael.h>

#include "cipher/pack/KeyLength.h"
#include "cipher/pack/LibraryKeying.h"
#include "cipher/pack/PackSelfTest.h"

bool TRijndael::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TRijndael>("000102030405060708090a0b0c0d0e0f",
                                                  "00112233445566778899aabbccddeeff",
                                                  "69c4e0d86a7b0430d8cdb78070b4c55a");
}

void TRijndael::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    const cipher::pack::ExtendedKey key(Key, {16, 24, 32});
    cipher::pack::keyLibraryBlock<CryptoPP::Rijndael>(libraryBlock(), key.bytes());
}
