#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "cipher/BlockModes.h"
#include "cipher/CryptBase.h"
#include "cipher/SecureMemory.h"

// Grants tests read access to key material (IV, CV, tables) after Burn.
struct CipherStateInspector;

// The base of block ciphers with BlockBytes-byte blocks: keying with an initialisation vector,
// the chaining value and the five modes over the concrete EncryptECB / DecryptECB.
//
// Adding a block cipher (64-bit shown; use TBlockCipher128 for 128-bit blocks):
//   class TFoo final : public TBlockCipherImpl<TFoo, TBlockCipher64> {
//   public:
//       static constexpr int kId = ...;
//       static constexpr const char* kAlgorithm = "...";
//       static constexpr int kMaxKeySize = ...;           // bits
//       static bool ClassSelfTest();
//       TFoo() { Burn(); }                                // optional: start wiped
//       ~TFoo() override { BurnIfInitialized(); }
//       void Burn() override;   // wipe own tables, then the base class's Burn()
//       // One block, no checks; in == out allowed. Called without virtual dispatch by the modes.
//       void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept;
//       void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept;
//   protected:
//       void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;
//   };
// Init (size check, ScheduleKey, IV, Reset), the "Cipher not initialized" checks, EncryptECB,
// DecryptECB and all modes come from the bases. A cipher may still override a mode for speed
// (TBlowfish does for CBC, on chainingValue()) as long as the bytes stay the same.
template <std::size_t BlockBytes>
class TBlockCipherN : public TBlockCipher {
  public:
    static constexpr int kBlockSize = static_cast<int>(BlockBytes * 8);
    static constexpr std::size_t kBlockBytes = BlockBytes;

    int GetBlockSize() const override { return kBlockSize; }

    void SetIV(std::span<const std::uint8_t> Value) override {
        CheckInitialized();
        CheckBlockSpan(Value.size());
        std::memcpy(IV.data(), Value.data(), BlockBytes);
        Reset();
    }
    void GetIV(std::span<std::uint8_t> Value) const override {
        CheckInitialized();
        CheckBlockSpan(Value.size());
        std::memcpy(Value.data(), CV.data(), BlockBytes);
    }
    void Reset() override {
        CheckInitialized();
        std::memcpy(CV.data(), IV.data(), BlockBytes);
    }
    void Burn() override {
        IV.fill(0xFF);
        CV.fill(0xFF);
        TBlockCipher::Burn();
    }

    void EncryptCBC(const void* i, void* o, std::size_t n) override {
        RunGeneric(cipher::modes::Op::EncryptCBC, i, o, n);
    }
    void DecryptCBC(const void* i, void* o, std::size_t n) override {
        RunGeneric(cipher::modes::Op::DecryptCBC, i, o, n);
    }
    void EncryptCFB8bit(const void* i, void* o, std::size_t n) override {
        RunGeneric(cipher::modes::Op::EncryptCFB8, i, o, n);
    }
    void DecryptCFB8bit(const void* i, void* o, std::size_t n) override {
        RunGeneric(cipher::modes::Op::DecryptCFB8, i, o, n);
    }
    void EncryptCFBblock(const void* i, void* o, std::size_t n) override {
        RunGeneric(cipher::modes::Op::EncryptCFBblock, i, o, n);
    }
    void DecryptCFBblock(const void* i, void* o, std::size_t n) override {
        RunGeneric(cipher::modes::Op::DecryptCFBblock, i, o, n);
    }
    void EncryptOFB(const void* i, void* o, std::size_t n) override {
        RunGeneric(cipher::modes::Op::OFB, i, o, n);
    }
    void DecryptOFB(const void* i, void* o, std::size_t n) override {
        RunGeneric(cipher::modes::Op::OFB, i, o, n);
    }
    void EncryptCTR(const void* i, void* o, std::size_t n) override {
        RunGeneric(cipher::modes::Op::CTR, i, o, n);
    }
    void DecryptCTR(const void* i, void* o, std::size_t n) override {
        RunGeneric(cipher::modes::Op::CTR, i, o, n);
    }

  protected:
    // Raises EBlockCipherError "Cipher not initialized".
    void CheckInitialized() const {
        if (!Initialized()) {
            throw EBlockCipherError(QStringLiteral("Cipher not initialized"));
        }
    }

    void InitKey(std::span<const std::uint8_t> Key, std::uint32_t Size,
                 std::span<const std::uint8_t> InitVector) override {
        if (!InitVector.empty()) {
            CheckBlockSpan(InitVector.size());
        }
        ScheduleKey(Key, Size);
        if (InitVector.empty()) {
            IV.fill(0x00);
            EncryptECB(IV.data(), IV.data());
        } else {
            std::memcpy(IV.data(), InitVector.data(), BlockBytes);
        }
        Reset();
    }

    // The chaining value, for ciphers that run a mode themselves.
    std::span<std::uint8_t, BlockBytes> chainingValue() noexcept {
        return std::span<std::uint8_t, BlockBytes>(CV.data(), BlockBytes);
    }

  private:
    static void CheckBlockSpan(std::size_t size) {
        if (size < BlockBytes) {
            throw EBlockCipherError(
                QStringLiteral("Initialization vector must hold %1 bytes").arg(BlockBytes));
        }
    }

    void RunGeneric(cipher::modes::Op op, const void* i, void* o, std::size_t n) {
        CheckInitialized();
        cipher::modes::run<BlockBytes>(
            op, [this](const std::uint8_t* a, std::uint8_t* b) { EncryptECB(a, b); },
            [this](const std::uint8_t* a, std::uint8_t* b) { DecryptECB(a, b); }, CV.data(), i, o,
            n);
    }

    cipher::WipedArray<std::uint8_t, BlockBytes> IV;
    cipher::WipedArray<std::uint8_t, BlockBytes> CV;

    friend struct ::CipherStateInspector;
};

using TBlockCipher64 = TBlockCipherN<8>;
using TBlockCipher128 = TBlockCipherN<16>;

extern template class TBlockCipherN<8>;
extern template class TBlockCipherN<16>;

// Class values plus the modes bound to the concrete cipher's EncryptBlock / DecryptBlock
// without virtual dispatch per block.
template <typename Derived, typename Base>
class TBlockCipherImpl : public TCipherImpl<Derived, Base> {
  public:
    static constexpr std::size_t B = Base::kBlockBytes;

    void EncryptECB(const void* InData, void* OutData) override {
        this->CheckInitialized();
        self().EncryptBlock(static_cast<const std::uint8_t*>(InData),
                            static_cast<std::uint8_t*>(OutData));
    }
    void DecryptECB(const void* InData, void* OutData) override {
        this->CheckInitialized();
        self().DecryptBlock(static_cast<const std::uint8_t*>(InData),
                            static_cast<std::uint8_t*>(OutData));
    }

    void EncryptCBC(const void* i, void* o, std::size_t n) override {
        RunFast(cipher::modes::Op::EncryptCBC, i, o, n);
    }
    void DecryptCBC(const void* i, void* o, std::size_t n) override {
        RunFast(cipher::modes::Op::DecryptCBC, i, o, n);
    }
    void EncryptCFB8bit(const void* i, void* o, std::size_t n) override {
        RunFast(cipher::modes::Op::EncryptCFB8, i, o, n);
    }
    void DecryptCFB8bit(const void* i, void* o, std::size_t n) override {
        RunFast(cipher::modes::Op::DecryptCFB8, i, o, n);
    }
    void EncryptCFBblock(const void* i, void* o, std::size_t n) override {
        RunFast(cipher::modes::Op::EncryptCFBblock, i, o, n);
    }
    void DecryptCFBblock(const void* i, void* o, std::size_t n) override {
        RunFast(cipher::modes::Op::DecryptCFBblock, i, o, n);
    }
    void EncryptOFB(const void* i, void* o, std::size_t n) override {
        RunFast(cipher::modes::Op::OFB, i, o, n);
    }
    void DecryptOFB(const void* i, void* o, std::size_t n) override {
        RunFast(cipher::modes::Op::OFB, i, o, n);
    }
    void EncryptCTR(const void* i, void* o, std::size_t n) override {
        RunFast(cipher::modes::Op::CTR, i, o, n);
    }
    void DecryptCTR(const void* i, void* o, std::size_t n) override {
        RunFast(cipher::modes::Op::CTR, i, o, n);
    }

  private:
    struct EncryptFn {
        const Derived& cipher;
        DYX_CIPHER_INLINE void operator()(const std::uint8_t* in, std::uint8_t* out) const {
            cipher.EncryptBlock(in, out);
        }
    };
    struct DecryptFn {
        const Derived& cipher;
        DYX_CIPHER_INLINE void operator()(const std::uint8_t* in, std::uint8_t* out) const {
            cipher.DecryptBlock(in, out);
        }
    };

    const Derived& self() const { return static_cast<const Derived&>(*this); }

    void RunFast(cipher::modes::Op op, const void* i, void* o, std::size_t n) {
        this->CheckInitialized();
        cipher::modes::run<B>(op, EncryptFn{self()}, DecryptFn{self()},
                              this->chainingValue().data(), i, o, n);
    }
};
