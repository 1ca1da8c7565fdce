#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cipher/SecureMemory.h"

// Block functions are inlined into the mode loops; compilers otherwise keep a large block
// function out of line and pay a call plus a memory round trip per block.
#if defined(__GNUC__) || defined(__clang__)
#define DYX_CIPHER_INLINE inline __attribute__((always_inline))
#elif defined(_MSC_VER)
#define DYX_CIPHER_INLINE __forceinline
#else
#define DYX_CIPHER_INLINE inline
#endif

// The chaining modes, written once over the block size B (bytes) and a block function
// `encrypt(const std::uint8_t* in, std::uint8_t* out)` (in == out allowed). Every block is read
// before its output is written, so in-place calls work; a tail shorter than a block is
// enciphered like one CFB step on the chaining value, so the output keeps the input's length.
namespace cipher::modes {

// Whole blocks are combined in 32-bit words: a block function that stores its output in 32-bit
// (or wider) pieces then feeds these loads straight from the store buffer.
template <std::size_t B>
inline void xorInto(std::uint8_t* dst, const std::uint8_t* a, const std::uint8_t* b,
                    std::size_t n = B) noexcept {
    if (n == B) {
        static_assert(B % 4 == 0);
        for (std::size_t i = 0; i < B; i += 4) {
            std::uint32_t x;
            std::uint32_t y;
            std::memcpy(&x, a + i, 4);
            std::memcpy(&y, b + i, 4);
            x ^= y;
            std::memcpy(dst + i, &x, 4);
        }
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        dst[i] = static_cast<std::uint8_t>(a[i] ^ b[i]);
    }
}

// The shared tail rule: CV := E(CV); out := in xor the first n bytes of CV.
template <std::size_t B, typename E>
inline void tail(E& encrypt, std::uint8_t* cv, const std::uint8_t* in, std::uint8_t* out,
                 std::size_t n) {
    if (n > 0) {
        encrypt(cv, cv);
        xorInto<B>(out, in, cv, n);
    }
}

template <std::size_t B, typename E>
void encryptCBC(E encrypt, std::uint8_t* cv, const std::uint8_t* in, std::uint8_t* out,
                std::size_t n) {
    std::uint8_t t[B];
    for (; n >= B; n -= B, in += B, out += B) {
        xorInto<B>(t, in, cv);
        encrypt(t, cv);
        std::memcpy(out, cv, B);
    }
    tail<B>(encrypt, cv, in, out, n);
    secureFill(t, B, 0);
}

template <std::size_t B, typename E, typename D>
void decryptCBC(E encrypt, D decrypt, std::uint8_t* cv, const std::uint8_t* in, std::uint8_t* out,
                std::size_t n) {
    std::uint8_t c[B];
    std::uint8_t t[B];
    for (; n >= B; n -= B, in += B, out += B) {
        std::memcpy(c, in, B);
        decrypt(c, t);
        xorInto<B>(out, t, cv);
        std::memcpy(cv, c, B);
    }
    tail<B>(encrypt, cv, in, out, n);
    secureFill(t, B, 0);
}

template <std::size_t B, typename E>
void encryptCFBblock(E encrypt, std::uint8_t* cv, const std::uint8_t* in, std::uint8_t* out,
                     std::size_t n) {
    for (; n >= B; n -= B, in += B, out += B) {
        encrypt(cv, cv);
        xorInto<B>(cv, cv, in);
        std::memcpy(out, cv, B);
    }
    tail<B>(encrypt, cv, in, out, n);
}

template <std::size_t B, typename E>
void decryptCFBblock(E encrypt, std::uint8_t* cv, const std::uint8_t* in, std::uint8_t* out,
                     std::size_t n) {
    std::uint8_t c[B];
    for (; n >= B; n -= B, in += B, out += B) {
        std::memcpy(c, in, B);
        encrypt(cv, cv);
        xorInto<B>(out, c, cv);
        std::memcpy(cv, c, B);
    }
    tail<B>(encrypt, cv, in, out, n);
}

template <std::size_t B, typename E>
void cryptOFB(E encrypt, std::uint8_t* cv, const std::uint8_t* in, std::uint8_t* out,
              std::size_t n) {
    for (; n >= B; n -= B, in += B, out += B) {
        encrypt(cv, cv);
        xorInto<B>(out, in, cv);
    }
    tail<B>(encrypt, cv, in, out, n);
}

// Big-endian counter over the whole block; the carry out of byte 0 is lost.
template <std::size_t B>
inline void stepCounter(std::uint8_t* cv) noexcept {
    for (std::size_t i = B; i-- > 0;) {
        if (++cv[i] != 0) {
            break;
        }
    }
}

template <std::size_t B, typename E>
void cryptCTR(E encrypt, std::uint8_t* cv, const std::uint8_t* in, std::uint8_t* out,
              std::size_t n) {
    std::uint8_t k[B];
    while (n > 0) {
        const std::size_t step = n < B ? n : B;
        encrypt(cv, k);
        stepCounter<B>(cv);
        xorInto<B>(out, in, k, step);
        in += step;
        out += step;
        n -= step;
    }
    secureFill(k, B, 0);
}

template <std::size_t B, typename E>
void encryptCFB8(E encrypt, std::uint8_t* cv, const std::uint8_t* in, std::uint8_t* out,
                 std::size_t n) {
    std::uint8_t k[B];
    for (std::size_t i = 0; i < n; ++i) {
        encrypt(cv, k);
        const auto o = static_cast<std::uint8_t>(in[i] ^ k[0]);
        std::memmove(cv, cv + 1, B - 1);
        cv[B - 1] = o;
        out[i] = o;
    }
    secureFill(k, B, 0);
}

template <std::size_t B, typename E>
void decryptCFB8(E encrypt, std::uint8_t* cv, const std::uint8_t* in, std::uint8_t* out,
                 std::size_t n) {
    std::uint8_t k[B];
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint8_t c = in[i];
        encrypt(cv, k);
        out[i] = static_cast<std::uint8_t>(c ^ k[0]);
        std::memmove(cv, cv + 1, B - 1);
        cv[B - 1] = c;
    }
    secureFill(k, B, 0);
}

}  // namespace cipher::modes

namespace cipher::modes {

enum class Op {
    EncryptCBC,
    DecryptCBC,
    EncryptCFB8,
    DecryptCFB8,
    EncryptCFBblock,
    DecryptCFBblock,
    OFB,
    CTR
};

template <std::size_t B, typename E, typename D>
void run(Op op, E encrypt, D decrypt, std::uint8_t* chain, const void* indata, void* outdata,
         std::size_t n) {
    const auto* in = static_cast<const std::uint8_t*>(indata);
    auto* out = static_cast<std::uint8_t*>(outdata);
    // A local chaining value cannot alias the caller's buffers, so it can live in registers.
    std::uint8_t local[B];
    std::memcpy(local, chain, B);
    std::uint8_t* cv = local;
    switch (op) {
        case Op::EncryptCBC:
            encryptCBC<B>(encrypt, cv, in, out, n);
            break;
        case Op::DecryptCBC:
            decryptCBC<B>(encrypt, decrypt, cv, in, out, n);
            break;
        case Op::EncryptCFB8:
            encryptCFB8<B>(encrypt, cv, in, out, n);
            break;
        case Op::DecryptCFB8:
            decryptCFB8<B>(encrypt, cv, in, out, n);
            break;
        case Op::EncryptCFBblock:
            encryptCFBblock<B>(encrypt, cv, in, out, n);
            break;
        case Op::DecryptCFBblock:
            decryptCFBblock<B>(encrypt, cv, in, out, n);
            break;
        case Op::OFB:
            cryptOFB<B>(encrypt, cv, in, out, n);
            break;
        case Op::CTR:
            cryptCTR<B>(encrypt, cv, in, out, n);
            break;
    }
    std::memcpy(chain, local, B);
    secureFill(local, B, 0);
}

}  // namespace cipher::modes
