/*
 * Keys GOST through the crypto library's GOST class and self-tests it on one hex key, plaintext
 * and ciphertext triple.
 */
#include "cipher/pack/Gost.h"

#include <cryptopp/gost.h>

#include "cipher/pack/KeyLength.h"
#include "cipher/pack/LibraryKeying.h"
#include "cipher/pack/PackSelfTest.h"

bool TGost::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TGost>(
        "BE5EC2006CFF9DCF52354959F1FF0CBFE95061B5A648C10387069C25997C0672", "0DF82802B741A292",
        "07F9027DF7F7DF89");
}

void TGost::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    // The single length 32 goes to ExtendedKey.
    const cipher::pack::ExtendedKey key(Key, {32});
    cipher::pack::keyLibraryBlock<CryptoPP::GOST>(libraryBlock(), key.bytes());
}
