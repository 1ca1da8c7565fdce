#pragma once

#include <cstdint>
#include <span>

#include "cipher/BlockCiphers.h"
#include "cipher/pack/LibraryBlock.h"

// The DES family: the single-block transforms and key setup come from the crypto library;
// Burn destroys the library's keyed objects.
class TCustomDES : public TBlockCipher64 {
  public:
    void Burn() override;
    void EncryptECB(const void* InData, void* OutData) override;
    void DecryptECB(const void* InData, void* OutData) override;

  protected:
    cipher::pack::LibraryBlock& libraryBlock() noexcept { return fBlock; }

  private:
    cipher::pack::LibraryBlock fBlock{kBlockBytes};
};

// DES (FIPS 46). A key is zero-extended to 8 bytes; parity bits are ignored.
class TDES final : public TCipherImpl<TDES, TCustomDES> {
  public:
    static constexpr int kId = 23;
    static constexpr const char* kAlgorithm = "DES";
    static constexpr int kMaxKeySize = 64;
    static bool ClassSelfTest();

    TDES() { Burn(); }
    ~TDES() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};

// Triple DES, EDE with K1 K2 K3 in key order. A key of up to 16 bytes is zero-extended to 16
// (two keys, K3 = K1); a longer one to 24 (three keys).
class T3DES final : public TCipherImpl<T3DES, TCustomDES> {
  public:
    static constexpr int kId = 24;
    static constexpr const char* kAlgorithm = "3DES";
    static constexpr int kMaxKeySize = 192;
    static bool ClassSelfTest();

    T3DES() { Burn(); }
    ~T3DES() override { BurnIfInitialized(); }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
};
