#pragma once

#include <cstdint>
#include <span>

#include "cipher/pack/LibraryBlockCipher.h"

// RC6-32/20/b. A key is zero-extended to the next of 16, 24 or 32 bytes; a longer one is refused.
class TRC6 final : public TLibraryBlockCipher<TRC6, TBlockCipher128> {
  public:
    static constexpr int kId = 4;
    static constexpr const char* kAlgorithm = "RC6";
    static constexpr int kMaxKeySize = 2048;
    static bool ClassSelfTest();

    TRC6() { Burn(); }
    ~TRC6() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};
