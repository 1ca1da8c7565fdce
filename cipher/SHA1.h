/*
 * Declares the SHA-1 hash on THashImpl, with its state kept in arrays that wipe themselves.
 */
#pragma once

#include <cstddef>
#include <cstdint>

#include "cipher/CryptBase.h"
#include "cipher/SecureMemory.h"

// SHA-1 (FIPS 180-4), 160-bit digest. Uses the CPU's SHA instructions when present.
class TSHA1 final : public THashImpl<TSHA1> {
  public:
    static constexpr int kId = 2;
    static constexpr const char* kAlgorithm = "SHA1";
    // In bits, so Final writes 20 bytes.
    static constexpr int kHashSize = 160;
    static bool ClassSelfTest();

    TSHA1() = default;
    ~TSHA1() override;

    void Burn() override;

  protected:
    void InitState() override;
    void UpdateBytes(const std::uint8_t* data, std::size_t size) override;
    void FinalDigest(std::uint8_t* digest) override;

  private:
    // Total message length in bits, wrapping at 2^64.
    std::uint64_t fBitCount = 0;
    // Bytes waiting in HashBuffer, 0 to 63 between calls.
    std::size_t Index = 0;
    cipher::WipedArray<std::uint32_t, 5> CurrentHash;
    cipher::WipedArray<std::uint8_t, 64> HashBuffer;
};
