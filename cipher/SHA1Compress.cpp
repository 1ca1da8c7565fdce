#include "cipher/SHA1Compress.h"

#include "cipher/SecureMemory.h"

#include <utility>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define DYX_SHA1_X86 1
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace cipher::sha1 {

namespace {

inline std::uint32_t rotl(std::uint32_t x, int n) noexcept {
    return (x << n) | (x >> (32 - n));
}

}  // namespace

void compressPortable(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks) noexcept {
    std::uint32_t w[80];
    for (; blocks > 0; --blocks, data += 64) {
        for (int i = 0; i < 16; ++i) {
            const std::uint8_t* p = data + 4 * i;
            w[i] = (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                   (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]};
        }
        for (int i = 16; i < 80; ++i) {
            w[i] = rotl(w[i - 3] ^ w[i - 8] ^ w[i - 14] ^ w[i - 16], 1);
        }
        std::uint32_t a = state[0];
        std::uint32_t b = state[1];
        std::uint32_t c = state[2];
        std::uint32_t d = state[3];
        std::uint32_t e = state[4];
        // Five rounds per pass with the roles of a..e rotated by name, not by moving values.
#define DYX_SHA1_ROUND(a, b, c, d, e, f, k, i) \
    e += rotl(a, 5) + (f) + (k) + w[i];        \
    b = rotl(b, 30);
#define DYX_SHA1_FIVE(f1, f2, f3, f4, f5, k, i) \
    DYX_SHA1_ROUND(a, b, c, d, e, f1, k, i)     \
    DYX_SHA1_ROUND(e, a, b, c, d, f2, k, i + 1) \
    DYX_SHA1_ROUND(d, e, a, b, c, f3, k, i + 2) \
    DYX_SHA1_ROUND(c, d, e, a, b, f4, k, i + 3) \
    DYX_SHA1_ROUND(b, c, d, e, a, f5, k, i + 4)
#define DYX_SHA1_CH(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define DYX_SHA1_PARITY(x, y, z) ((x) ^ (y) ^ (z))
#define DYX_SHA1_MAJ(x, y, z) (((x) & (y)) | ((z) & ((x) | (y))))
        for (int i = 0; i < 20; i += 5) {
            DYX_SHA1_FIVE(DYX_SHA1_CH(b, c, d), DYX_SHA1_CH(a, b, c), DYX_SHA1_CH(e, a, b),
                          DYX_SHA1_CH(d, e, a), DYX_SHA1_CH(c, d, e), 0x5A827999u, i)
        }
        for (int i = 20; i < 40; i += 5) {
            DYX_SHA1_FIVE(DYX_SHA1_PARITY(b, c, d), DYX_SHA1_PARITY(a, b, c),
                          DYX_SHA1_PARITY(e, a, b), DYX_SHA1_PARITY(d, e, a),
                          DYX_SHA1_PARITY(c, d, e), 0x6ED9EBA1u, i)
        }
        for (int i = 40; i < 60; i += 5) {
            DYX_SHA1_FIVE(DYX_SHA1_MAJ(b, c, d), DYX_SHA1_MAJ(a, b, c), DYX_SHA1_MAJ(e, a, b),
                          DYX_SHA1_MAJ(d, e, a), DYX_SHA1_MAJ(c, d, e), 0x8F1BBCDCu, i)
        }
        for (int i = 60; i < 80; i += 5) {
            DYX_SHA1_FIVE(DYX_SHA1_PARITY(b, c, d), DYX_SHA1_PARITY(a, b, c),
                          DYX_SHA1_PARITY(e, a, b), DYX_SHA1_PARITY(d, e, a),
                          DYX_SHA1_PARITY(c, d, e), 0xCA62C1D6u, i)
        }
#undef DYX_SHA1_MAJ
#undef DYX_SHA1_PARITY
#undef DYX_SHA1_CH
#undef DYX_SHA1_FIVE
#undef DYX_SHA1_ROUND
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
    }
    secureFill(w, sizeof(w), 0);
}

#ifdef DYX_SHA1_X86

namespace {

#define DYX_SHA_TARGET __attribute__((target("sha,sse4.1")))

struct NiState {
    __m128i abcd;
    __m128i e0;
    __m128i e1;
    __m128i msg[4];
};

// Four rounds: group G of 20 (rounds 4G to 4G+3) with the message schedule steps that belong
// to it. E alternates between e0 and e1 from group to group.
template <int G>
DYX_SHA_TARGET inline __attribute__((always_inline)) void group(NiState& s) {
    __m128i& eCur = (G % 2 == 0) ? s.e0 : s.e1;
    __m128i& eNext = (G % 2 == 0) ? s.e1 : s.e0;
    __m128i& m = s.msg[G % 4];
    if constexpr (G == 0) {
        eCur = _mm_add_epi32(eCur, m);
    } else {
        eCur = _mm_sha1nexte_epu32(eCur, m);
    }
    eNext = s.abcd;
    if constexpr (G >= 3 && G <= 18) {
        s.msg[(G + 1) % 4] = _mm_sha1msg2_epu32(s.msg[(G + 1) % 4], m);
    }
    s.abcd = _mm_sha1rnds4_epu32(s.abcd, eCur, G / 5);
    if constexpr (G >= 1 && G <= 16) {
        s.msg[(G + 3) % 4] = _mm_sha1msg1_epu32(s.msg[(G + 3) % 4], m);
    }
    if constexpr (G >= 2 && G <= 17) {
        s.msg[(G + 2) % 4] = _mm_xor_si128(s.msg[(G + 2) % 4], m);
    }
}

template <int... G>
DYX_SHA_TARGET inline __attribute__((always_inline)) void allGroups(
    NiState& s, std::integer_sequence<int, G...>) {
    (group<G>(s), ...);
}

DYX_SHA_TARGET void compressNi(std::uint32_t* state, const std::uint8_t* data,
                               std::size_t blocks) noexcept {
    const __m128i mask = _mm_set_epi64x(0x0001020304050607LL, 0x08090a0b0c0d0e0fLL);
    NiState s;
    s.abcd = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(state)), 0x1B);
    s.e0 = _mm_set_epi32(static_cast<int>(state[4]), 0, 0, 0);
    s.e1 = _mm_setzero_si128();
    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abcdSave = s.abcd;
        const __m128i e0Save = s.e0;
        for (int i = 0; i < 4; ++i) {
            s.msg[i] = _mm_shuffle_epi8(
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i)), mask);
        }
        allGroups(s, std::make_integer_sequence<int, 20>{});
        s.e0 = _mm_sha1nexte_epu32(s.e0, e0Save);
        s.abcd = _mm_add_epi32(s.abcd, abcdSave);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(state), _mm_shuffle_epi32(s.abcd, 0x1B));
    state[4] = static_cast<std::uint32_t>(_mm_extract_epi32(s.e0, 3));
}

#undef DYX_SHA_TARGET

bool cpuHasSha() noexcept {
#if defined(__clang__)
    // Clang's __builtin_cpu_supports does not know "sha": ask CPUID (leaf 7 EBX bit 29; leaf 1
    // ECX bits 19 and 9 for SSE4.1 and SSSE3).
    unsigned eax = 0;
    unsigned ebx = 0;
    unsigned ecx = 0;
    unsigned edx = 0;
    if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) {
        return false;
    }
    const bool sse = (ecx & (1u << 19)) != 0 && (ecx & (1u << 9)) != 0;
    if (!__get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx)) {
        return false;
    }
    return sse && (ebx & (1u << 29)) != 0;
#else
    __builtin_cpu_init();
    return __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1") &&
           __builtin_cpu_supports("ssse3");
#endif
}

const bool kHasSha = cpuHasSha();

}  // namespace

void compress(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks) noexcept {
    if (kHasSha) {
        compressNi(state, data, blocks);
    } else {
        compressPortable(state, data, blocks);
    }
}

bool usesShaExtensions() noexcept {
    return kHasSha;
}

#else

void compress(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks) noexcept {
    compressPortable(state, data, blocks);
}

bool usesShaExtensions() noexcept {
    return false;
}

#endif

}  // namespace cipher::sha1
