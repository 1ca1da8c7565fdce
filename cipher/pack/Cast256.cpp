/*
 * Keys CAST-256 through the crypto library's CAST256 class; the self-test compares one hex key,
 * plaintext and ciphertext triple.
 */
#include "cipher/pack/Cast256.h"

#include <cryptopp/cast.h>

#include "cipher/pack/KeyLength.h"
#include "cipher/pack/LibraryKeying.h"
#include "cipher/pack/PackSelfTest.h"

bool TCast256::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TCast256>("2342bb9efa38542c0af75647f29f615d",
                                                 "00000000000000000000000000000000",
                                                 "c842a08972b43d20836c91d1b7530f6b");
}

void TCast256::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    // ExtendedKey gets the lengths 16 to 32 in steps of 4; the Size argument is ignored.
    const cipher::pack::ExtendedKey key(Key, {16, 20, 24, 28, 32});
    cipher::pack::keyLibraryBlock<CryptoPP::CAST256>(libraryBlock(), key.bytes());
}
