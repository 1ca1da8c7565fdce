#pragma once

#include <cstdint>
#include <span>

#include "cipher/pack/LibraryBlockCipher.h"

// RC5-32/12/b. The key's bytes (at most 255) are used as they are; a 256-byte key is refused.
class TRC5 final : public TLibraryBlockCipher<TRC5, TBlockCipher64> {
  public:
    static constexpr int kId = 3;
    static constexpr const char* kAlgorithm = "RC5";
    static constexpr int kMaxKeySize = 2048;
    static constexpr int kRounds = 12;
    static bool ClassSelfTest();

    TRC5() { Burn(); }
    ~TRC5() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};
