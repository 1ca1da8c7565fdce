/*
 * Declares TEA on the library block-cipher base with 64-bit blocks and keys of at most 128 bits;
 * the constructor burns to a known start, the destructor only if initialized.
 */
#pragma once

#include <cstdint>
#include <span>

#include "cipher/pack/LibraryBlockCipher.h"

// TEA, 32 cycles, big-endian words. A key is zero-extended to 16 bytes.
class TTea final : public TLibraryBlockCipher<TTea, TBlockCipher64> {
  public:
    static constexpr int kId = 25;
    static constexpr const char* kAlgorithm = "Tea";
    static constexpr int kMaxKeySize = 128;
    static bool ClassSelfTest();

    TTea() { Burn(); }
    ~TTea() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};
