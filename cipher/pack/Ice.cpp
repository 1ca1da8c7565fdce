/*
 * Binds the ICE family to the block-cipher engine through one IceCore built for the level that
 * each subclass reports. ScheduleKey makes and keys a new core, the ECB calls forward single
 * blocks to it, and Burn drops it.
 */
#include "cipher/pack/Ice.h"

#include "cipher/pack/KeyLength.h"
#include "cipher/pack/PackSelfTest.h"

void TCustomIce::Burn() {
    fCore.reset();
    TBlockCipher64::Burn();
}

void TCustomIce::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    // The new core is keyed fully before it replaces fCore, so a key that ExtendedKey refuses
    // leaves the previous core in place.
    auto core = std::make_unique<cipher::pack::IceCore>(Level());
    const cipher::pack::ExtendedKey key(Key, {core->keyBytes()});
    core->setKey(key.bytes());
    fCore = std::move(core);
}

void TCustomIce::EncryptECB(const void* InData, void* OutData) {
    // fCore is null after Burn and before the first key, so the check comes before the
    // dereference.
    CheckInitialized();
    fCore->encrypt(static_cast<const std::uint8_t*>(InData), static_cast<std::uint8_t*>(OutData));
}

void TCustomIce::DecryptECB(const void* InData, void* OutData) {
    CheckInitialized();
    fCore->decrypt(static_cast<const std::uint8_t*>(InData), static_cast<std::uint8_t*>(OutData));
}

bool TIce::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TIce>("deadbeef01234567", "fedcba9876543210",
                                             "7d6ef1ef30d47a96");
}

bool TThinIce::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TThinIce>("deadbeef01234567", "fedcba9876543210",
                                                 "de240d83a00a9cc0");
}

// ICE-2 takes a 16-byte key, matching its level's keyBytes.
bool TIce2::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TIce2>("00112233445566778899aabbccddeeff",
                                              "fedcba9876543210", "f94840d86972f21c");
}
