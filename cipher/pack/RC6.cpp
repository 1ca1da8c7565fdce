/*
 * Wraps the library's RC6 as a 128-bit block cipher; keying first zero-extends the key to the next
 * of 16, 24 or 32 bytes, so a 20-byte key runs as a 24-byte one.
 */
#include "cipher/pack/RC6.h"

#include <cryptopp/rc6.h>

#include "cipher/pack/KeyLength.h"
#include "cipher/pack/LibraryKeying.h"
#include "cipher/pack/PackSelfTest.h"

bool TRC6::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TRC6>("00000000000000000000000000000000",
                                             "00000000000000000000000000000000",
                                             "8FC3A53656B1F778C129DF4E9848A41E");
}

void TRC6::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    const cipher::pack::ExtendedKey key(Key, {16, 24, 32});
    cipher::pack::keyLibraryBlock<CryptoPP::RC6>(libraryBlock(), key.bytes());
}
