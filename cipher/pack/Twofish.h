#pragma once

#include <cstdint>
#include <span>

#include "cipher/pack/LibraryBlockCipher.h"

// Twofish. A key is zero-extended to the next of 16, 24 or 32 bytes.
class TTwofish final : public TLibraryBlockCipher<TTwofish, TBlockCipher128> {
  public:
    static constexpr int kId = 6;
    static constexpr const char* kAlgorithm = "Twofish";
    static constexpr int kMaxKeySize = 256;
    static bool ClassSelfTest();

    TTwofish() { Burn(); }
    ~TTwofish() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};
