#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

#include "cipher/BlockCiphers.h"
#include "cipher/SecureMemory.h"

// Blowfish: 64-bit blocks, 16 rounds, keys of 8 to 448 bits (whole bytes are used; a 12-bit key
// uses 1 byte).
class TBlowfish final : public TBlockCipherImpl<TBlowfish, TBlockCipher64> {
  public:
    static constexpr int kId = 5;
    static constexpr const char* kAlgorithm = "Blowfish";
    static constexpr int kMaxKeySize = 448;
    static bool ClassSelfTest();

    TBlowfish();
    ~TBlowfish() override;

    void Burn() override;

    // CBC over whole blocks with the chaining value held in registers (the main road's mode).
    void EncryptCBC(const void* Indata, void* Outdata, std::size_t Size) override;
    void DecryptCBC(const void* Indata, void* Outdata, std::size_t Size) override;

    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept;
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept;

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) override;

  private:
    void encryptWords(std::uint32_t& left, std::uint32_t& right) const noexcept;
    // The sixteen rounds alone: l enters already combined with P[0]; the block is then
    // (r ^ P[17], l).
    void encryptRounds(std::uint32_t& l, std::uint32_t& r) const noexcept;
    void decryptWords(std::uint32_t& left, std::uint32_t& right) const noexcept;

    cipher::WipedArray<std::uint32_t, 4 * 256> SBox;
    cipher::WipedArray<std::uint32_t, 18> PBox;

    friend struct ::CipherStateInspector;
};

namespace cipher::blowfish {

DYX_CIPHER_INLINE std::uint32_t byteSwap(std::uint32_t v) noexcept {
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_bswap32(v);
#else
    return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
#endif
}

// Whole-word loads and stores with a byte swap: byte-wise stores make compilers assemble the
// chaining value one byte at a time, which lies on the critical path of every mode.
DYX_CIPHER_INLINE std::uint32_t loadBigEndian(const std::uint8_t* p) noexcept {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::little) {
        v = byteSwap(v);
    }
    return v;
}

DYX_CIPHER_INLINE void storeBigEndian(std::uint8_t* p, std::uint32_t v) noexcept {
    if constexpr (std::endian::native == std::endian::little) {
        v = byteSwap(v);
    }
    std::memcpy(p, &v, 4);
}

}  // namespace cipher::blowfish

// One round with the P-array word folded into the target half, which keeps that xor off the
// chain of table lookups: t ^= P[n] ^ F(s).
#define DYX_BF_ROUND(t, s, n)                                                                    \
    (t) ^= p[n];                                                                                 \
    (t) ^=                                                                                       \
        ((sb[(s) >> 24] + sb[0x100 + (((s) >> 16) & 0xFF)]) ^ sb[0x200 + (((s) >> 8) & 0xFF)]) + \
        sb[0x300 + ((s)&0xFF)];

DYX_CIPHER_INLINE void TBlowfish::encryptRounds(std::uint32_t& l, std::uint32_t& r) const noexcept {
    const std::uint32_t* p = PBox.data();
    const std::uint32_t* sb = SBox.data();
    DYX_BF_ROUND(r, l, 1)
    DYX_BF_ROUND(l, r, 2)
    DYX_BF_ROUND(r, l, 3)
    DYX_BF_ROUND(l, r, 4)
    DYX_BF_ROUND(r, l, 5)
    DYX_BF_ROUND(l, r, 6)
    DYX_BF_ROUND(r, l, 7)
    DYX_BF_ROUND(l, r, 8)
    DYX_BF_ROUND(r, l, 9)
    DYX_BF_ROUND(l, r, 10)
    DYX_BF_ROUND(r, l, 11)
    DYX_BF_ROUND(l, r, 12)
    DYX_BF_ROUND(r, l, 13)
    DYX_BF_ROUND(l, r, 14)
    DYX_BF_ROUND(r, l, 15)
    DYX_BF_ROUND(l, r, 16)
}

DYX_CIPHER_INLINE void TBlowfish::encryptWords(std::uint32_t& left,
                                               std::uint32_t& right) const noexcept {
    std::uint32_t l = left ^ PBox[0];
    std::uint32_t r = right;
    encryptRounds(l, r);
    left = r ^ PBox[17];
    right = l;
}

DYX_CIPHER_INLINE void TBlowfish::decryptWords(std::uint32_t& left,
                                               std::uint32_t& right) const noexcept {
    const std::uint32_t* p = PBox.data();
    const std::uint32_t* sb = SBox.data();
    std::uint32_t l = left ^ p[17];
    std::uint32_t r = right;
    DYX_BF_ROUND(r, l, 16)
    DYX_BF_ROUND(l, r, 15)
    DYX_BF_ROUND(r, l, 14)
    DYX_BF_ROUND(l, r, 13)
    DYX_BF_ROUND(r, l, 12)
    DYX_BF_ROUND(l, r, 11)
    DYX_BF_ROUND(r, l, 10)
    DYX_BF_ROUND(l, r, 9)
    DYX_BF_ROUND(r, l, 8)
    DYX_BF_ROUND(l, r, 7)
    DYX_BF_ROUND(r, l, 6)
    DYX_BF_ROUND(l, r, 5)
    DYX_BF_ROUND(r, l, 4)
    DYX_BF_ROUND(l, r, 3)
    DYX_BF_ROUND(r, l, 2)
    DYX_BF_ROUND(l, r, 1)
    left = r ^ p[0];
    right = l;
}

#undef DYX_BF_ROUND

DYX_CIPHER_INLINE void TBlowfish::EncryptBlock(const std::uint8_t* in,
                                               std::uint8_t* out) const noexcept {
    std::uint32_t left = cipher::blowfish::loadBigEndian(in);
    std::uint32_t right = cipher::blowfish::loadBigEndian(in + 4);
    encryptWords(left, right);
    cipher::blowfish::storeBigEndian(out, left);
    cipher::blowfish::storeBigEndian(out + 4, right);
}

DYX_CIPHER_INLINE void TBlowfish::DecryptBlock(const std::uint8_t* in,
                                               std::uint8_t* out) const noexcept {
    std::uint32_t left = cipher::blowfish::loadBigEndian(in);
    std::uint32_t right = cipher::blowfish::loadBigEndian(in + 4);
    decryptWords(left, right);
    cipher::blowfish::storeBigEndian(out, left);
    cipher::blowfish::storeBigEndian(out + 4, right);
}
