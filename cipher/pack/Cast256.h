#pragma once

#include <cstdint>
#include <span>

#include "cipher/pack/LibraryBlockCipher.h"

// CAST-256 (RFC 2612). A key is zero-extended to the next of 16, 20, 24, 28 or 32 bytes.
class TCast256 final : public TLibraryBlockCipher<TCast256, TBlockCipher128> {
  public:
    static constexpr int kId = 15;
    static constexpr const char* kAlgorithm = "Cast256";
    static constexpr int kMaxKeySize = 256;
    static bool ClassSelfTest();

    TCast256() { Burn(); }
    ~TCast256() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};
