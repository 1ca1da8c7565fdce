#pragma once

#include <cstdint>
#include <span>

#include "cipher/pack/LibraryBlockCipher.h"

// MARS with the 1999 key schedule. A key is zero-extended to the next of 16, 24, 32, 40, 48 or
// 56 bytes; a longer one is refused.
class TMars final : public TLibraryBlockCipher<TMars, TBlockCipher128> {
  public:
    static constexpr int kId = 13;
    static constexpr const char* kAlgorithm = "Mars";
    static constexpr int kMaxKeySize = 1248;
    static bool ClassSelfTest();

    TMars() { Burn(); }
    ~TMars() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};
