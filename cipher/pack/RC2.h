#pragma once

#include <cstdint>
#include <span>

#include "cipher/pack/LibraryBlockCipher.h"

// RC2 (RFC 2268). The key's bytes are used as they are, with 8 effective key bits per byte.
class TRC2 final : public TLibraryBlockCipher<TRC2, TBlockCipher64> {
  public:
    static constexpr int kId = 1;
    static constexpr const char* kAlgorithm = "RC2";
    static constexpr int kMaxKeySize = 1024;
    static bool ClassSelfTest();

    TRC2() { Burn(); }
    ~TRC2() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};
