/*
 * Routes single DES and triple DES through one crypto-library block held by TCustomDES.
 * ScheduleKey keys it, EncryptECB and DecryptECB transform one block, and Burn wipes it. Each
 * self-test checks one hex key, plaintext and ciphertext triple.
 */
#include "cipher/pack/DES.h"

#include <cryptopp/des.h>

#include "cipher/pack/KeyLength.h"
#include "cipher/pack/LibraryKeying.h"
#include "cipher/pack/PackSelfTest.h"

void TCustomDES::Burn() {
    // The library block is wiped first, then the base class's Burn runs.
    fBlock.wipe();
    TBlockCipher64::Burn();
}

void TCustomDES::EncryptECB(const void* InData, void* OutData) {
    CheckInitialized();
    fBlock.encrypt(static_cast<const std::uint8_t*>(InData), static_cast<std::uint8_t*>(OutData));
}

void TCustomDES::DecryptECB(const void* InData, void* OutData) {
    CheckInitialized();
    fBlock.decrypt(static_cast<const std::uint8_t*>(InData), static_cast<std::uint8_t*>(OutData));
}

bool TDES::ClassSelfTest() {
    return cipher::pack::blockSelfTest<TDES>("0123456789abcdef", "4e6f772069732074",
                                             "3fa40e8a984d4815");
}

// ExtendedKey gets the single length 8; Size is ignored.
void TDES::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    const cipher::pack::ExtendedKey key(Key, {8});
    cipher::pack::keyLibraryBlock<CryptoPP::DES>(libraryBlock(), key.bytes());
}

bool T3DES::ClassSelfTest() {
    return cipher::pack::blockSelfTest<T3DES>("0123456789abcdeffedcba987654321089abcdef01234567",
                                              "0123456789abcde7", "de0b7c06ae5e0ed5");
}

void T3DES::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) {
    const cipher::pack::ExtendedKey key(Key, {16, 24});
    // A 16-byte extended key selects two-key EDE (DES_EDE2); any other length selects three-key
    // DES_EDE3.
    if (key.bytes().size() == 16) {
        cipher::pack::keyLibraryBlock<CryptoPP::DES_EDE2>(libraryBlock(), key.bytes());
    } else {
        cipher::pack::keyLibraryBlock<CryptoPP::DES_EDE3>(libraryBlock(), key.bytes());
    }
}
