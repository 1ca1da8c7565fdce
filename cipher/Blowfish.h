#pragma once

#include "cipher/BlockCiphers.h"
#include "cipher/SecureMemory.h"

#include <cstdint>
#include <span>

// Blowfish: 64-bit blocks, 16 rounds, keys of 8 to 448 bits (whole bytes are used; a 12-bit key
// uses 1 byte).
class TBlowfish final : public TBlockCipherImpl<TBlowfish, TBlockCipher64> {
  public:
    static constexpr int kId = 5;
    static constexpr const char* kAlgorithm = "Blowfish";
    static constexpr int kMaxKeySize = 448;
    static bool ClassSelfTest();

    TBlowfish();
    ~TBlowfish() override;

    void Burn() override;

    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept;

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;

  private:
    void encryptWords(std::uint32_t& left, std::uint32_t& right) const noexcept;
    void decryptWords(std::uint32_t& left, std::uint32_t& right) const noexcept;

    cipher::WipedArray<std::uint32_t, 4 * 256> SBox;
    cipher::WipedArray<std::uint32_t, 18> PBox;

    friend struct ::CipherStateInspector;
};
