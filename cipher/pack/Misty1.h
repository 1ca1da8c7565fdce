/*
 * Declares MISTY1 as a 64-bit block cipher whose block work is all done by the Misty1Core member:
 * ScheduleKey fills it, and EncryptBlock and DecryptBlock pass one 8-byte block straight to it.
 * The constructor burns to a known start and the destructor burns only if initialized.
 */
#pragma once

#include <cstdint>
#include <span>

#include "cipher/BlockCiphers.h"
#include "cipher/pack/Misty1Core.h"

// MISTY1 (RFC 2994). A key is zero-extended to 16 bytes.
class TMisty1 final : public TBlockCipherImpl<TMisty1, TBlockCipher64> {
  public:
    static constexpr int kId = 11;
    static constexpr const char* kAlgorithm = "Misty1";
    static constexpr int kMaxKeySize = 128;
    static bool ClassSelfTest();

    TMisty1() { Burn(); }
    ~TMisty1() override { BurnIfInitialized(); }

    void Burn() override;

    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept {
        fCore.encrypt(in, out);
    }
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept {
        fCore.decrypt(in, out);
    }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;

  private:
    cipher::pack::Misty1Core fCore;
};
