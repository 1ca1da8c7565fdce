/*
 * Keys CAST-128 through the crypto library's CAST128 class and checks it against one hex key,
 * plaintext and ciphertext triple.
 */
#include "cipher/pack/Cast128.h"

#include <cryptopp/cast.h>

#include "cipher/pack/KeyLength.h"
#include "cipher/pack/LibraryKeying.h"
#include "cipher/pack/PackSelfTest.h"

bool TCast128::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TCast128>("0123456712345678234567893456789A",
                                                 "0123456789ABCDEF", "238B4FE5847E44B2");
}

// Size is ignored; only the span's length shapes the key.
void TCast128::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    const cipher::pack::ExtendedKey key(Key, 5, {});
    cipher::pack::keyLibraryBlock<CryptoPP::CAST128>(libraryBlock(), key.bytes());
}
