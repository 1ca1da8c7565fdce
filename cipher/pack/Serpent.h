#pragma once

#include <cstdint>
#include <span>

#include "cipher/pack/LibraryBlockCipher.h"

// Serpent, bytes in NESSIE order. A key shorter than 32 bytes gets Serpent's own padding: one
// byte 01, then zero bytes up to 32.
class TSerpent final : public TLibraryBlockCipher<TSerpent, TBlockCipher128> {
  public:
    static constexpr int kId = 26;
    static constexpr const char* kAlgorithm = "Serpent";
    static constexpr int kMaxKeySize = 256;
    static bool ClassSelfTest();

    TSerpent() { Burn(); }
    ~TSerpent() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};
