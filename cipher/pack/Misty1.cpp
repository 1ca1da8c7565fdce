/*
 * Keys the MISTY1 core with a key zero-extended to the core's 16 bytes, wipes the core's expanded
 * key before the base's Burn, and checks one known block in the self-test.
 */
#include "cipher/pack/Misty1.h"

#include "cipher/pack/KeyLength.h"
#include "cipher/pack/PackSelfTest.h"

bool TMisty1::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TMisty1>("00112233445566778899aabbccddeeff",
                                                "0123456789abcdef", "8b1da5f56ab3d07c");
}

void TMisty1::Burn() {
    fCore.wipe();
    TBlockCipherImpl<TMisty1, TBlockCipher64>::Burn();
}

void TMisty1::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    const cipher::pack::ExtendedKey key(Key, {cipher::pack::Misty1Core::kKeyBytes});
    fCore.setKey(key.bytes());
}
