/*
 * Declares IDEA on the library block adapter with 64-bit blocks; construction burns, so a new
 * object starts unkeyed.
 */
#pragma once

#include <cstdint>
#include <span>

#include "cipher/pack/LibraryBlockCipher.h"

// IDEA. A key is zero-extended to 16 bytes.
class TIdea final : public TLibraryBlockCipher<TIdea, TBlockCipher64> {
  public:
    static constexpr int kId = 12;
    static constexpr const char* kAlgorithm = "IDEA";
    static constexpr int kMaxKeySize = 128;
    static bool ClassSelfTest();

    TIdea() { Burn(); }
    // Burns only when a key was scheduled.
    ~TIdea() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};
