#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "cipher/BlockCiphers.h"
#include "cipher/pack/IceCore.h"

// The ICE family. A key is zero-extended to the level's length (8 bytes, 16 for ICE-2); Burn
// destroys the key schedule, which wipes itself.
class TCustomIce : public TBlockCipher64 {
  public:
    void Burn() override;
    void EncryptECB(const void* InData, void* OutData) override;
    void DecryptECB(const void* InData, void* OutData) override;

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
    // 0 for Thin-ICE, n for ICE-n.
    virtual int Level() const = 0;

  private:
    std::unique_ptr<cipher::pack::IceCore> fCore;
};

// ICE, level 1: 16 rounds, 64-bit key.
class TIce final : public TCipherImpl<TIce, TCustomIce> {
  public:
    static constexpr int kId = 20;
    static constexpr const char* kAlgorithm = "Ice";
    static constexpr int kMaxKeySize = 64;
    static bool ClassSelfTest();

    TIce() { Burn(); }
    ~TIce() override { BurnIfInitialized(); }

  protected:
    int Level() const override { return 1; }
};

// Thin-ICE, level 0: 8 rounds, 64-bit key.
class TThinIce final : public TCipherImpl<TThinIce, TCustomIce> {
  public:
    static constexpr int kId = 21;
    static constexpr const char* kAlgorithm = "Thin Ice";
    static constexpr int kMaxKeySize = 64;
    static bool ClassSelfTest();

    TThinIce() { Burn(); }
    ~TThinIce() override { BurnIfInitialized(); }

  protected:
    int Level() const override { return 0; }
};

// ICE-2, level 2: 32 rounds, 128-bit key.
class TIce2 final : public TCipherImpl<TIce2, TCustomIce> {
  public:
    static constexpr int kId = 22;
    static constexpr const char* kAlgorithm = "Ice2";
    static constexpr int kMaxKeySize = 128;
    static bool ClassSelfTest();

    TIce2() { Burn(); }
    ~TIce2() override { BurnIfInitialized(); }

  protected:
    int Level() const override { return 2; }
};
