#pragma once

#include <cstdint>
#include <span>

#include "cipher/pack/LibraryBlockCipher.h"

// Rijndael as AES (FIPS 197). A key is zero-extended to the next of 16, 24 or 32 bytes, so a
// 160-bit key runs as AES-192.
class TRijndael final : public TLibraryBlockCipher<TRijndael, TBlockCipher128> {
  public:
    static constexpr int kId = 9;
    static constexpr const char* kAlgorithm = "Rijndael";
    static constexpr int kMaxKeySize = 256;
    static bool ClassSelfTest();

    TRijndael() { Burn(); }
    ~TRijndael() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};
