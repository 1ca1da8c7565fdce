#pragma once

#include <cstdint>
#include <span>

#include "cipher/pack/LibraryBlockCipher.h"

// GOST 28147-89 with the library's S-boxes (the test parameter set); the key is read as eight
// little-endian words. A key is zero-extended to 32 bytes.
class TGost final : public TLibraryBlockCipher<TGost, TBlockCipher64> {
  public:
    static constexpr int kId = 8;
    static constexpr const char* kAlgorithm = "Gost";
    static constexpr int kMaxKeySize = 256;
    static bool ClassSelfTest();

    TGost() { Burn(); }
    ~TGost() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};
