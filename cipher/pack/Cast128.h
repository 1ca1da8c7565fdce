#pragma once

#include <cstdint>
#include <span>

#include "cipher/pack/LibraryBlockCipher.h"

// CAST-128 (RFC 2144). A key of 1 to 4 bytes is zero-extended to 5 bytes; 5 to 16 bytes are
// used as they are, so keys of 10 bytes or less run 12 rounds.
class TCast128 final : public TLibraryBlockCipher<TCast128, TBlockCipher64> {
  public:
    static constexpr int kId = 7;
    static constexpr const char* kAlgorithm = "Cast128";
    static constexpr int kMaxKeySize = 128;
    static bool ClassSelfTest();

    TCast128() { Burn(); }
    ~TCast128() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};
