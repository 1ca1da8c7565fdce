/*
 * Adapts Haval5Core to THashImpl. InitState restarts the core, UpdateBytes passes each input on as
 * a span, and FinalDigest lets the core write the digest. THaval keeps no hashing state of its own
 * beyond fCore.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "cipher/CryptBase.h"
#include "cipher/pack/Haval5Core.h"

// HAVAL with a 256-bit digest and 5 passes.
class THaval final : public THashImpl<THaval> {
  public:
    static constexpr int kId = 14;
    static constexpr const char* kAlgorithm = "Haval (256bit, 5 passes)";
    static constexpr int kHashSize = 256;
    static bool ClassSelfTest();

    ~THaval() override { BurnIfInitialized(); }

    void Burn() override;

  protected:
    void InitState() override { fCore.restart(); }
    void UpdateBytes(const std::uint8_t* data, std::size_t size) override {
        fCore.update({data, size});
    }
    void FinalDigest(std::uint8_t* digest) override { fCore.final(digest); }

  private:
    cipher::pack::Haval5Core fCore;
};
