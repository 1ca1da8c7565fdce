#include "cipher/SHA1Compress.h"

#include <QtEndian>
#include <utility>

#include "cipher/SecureMemory.h"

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

// Round I of 80. The five working words stay in v; the roles a..e move one slot per round
// (role r lives in v[(r - I) mod 5]), so no value is copied. The message schedule rolls through
// 16 words: w[I mod 16] is replaced by the word for round I once the old one is no longer needed.
template <int I>
Q_ALWAYS_INLINE void step(std::uint32_t (&v)[5], std::uint32_t (&w)[16],
                          const std::uint8_t* data) noexcept {
    std::uint32_t& a = v[(80 - I) % 5];
    std::uint32_t& b = v[(81 - I) % 5];
    const std::uint32_t c = v[(82 - I) % 5];
    const std::uint32_t d = v[(83 - I) % 5];
    std::uint32_t& e = v[(84 - I) % 5];
    std::uint32_t& word = w[I % 16];
    if constexpr (I < 16) {
        word = qFromBigEndian<std::uint32_t>(data + 4 * I);
    } else {
        word = rotl(w[(I + 13) % 16] ^ w[(I + 8) % 16] ^ w[(I + 2) % 16] ^ word, 1);
    }
    std::uint32_t f = 0;
    std::uint32_t k = 0;
    if constexpr (I < 20) {
        f = d ^ (b & (c ^ d));
        k = 0x5A827999u;
    } else if constexpr (I < 40) {
        f = b ^ c ^ d;
        k = 0x6ED9EBA1u;
    } else if constexpr (I < 60) {
        // The two terms share no set bit, so + equals | and leaves the adds free to regroup.
        f = (b & c) + (d & (b ^ c));
        k = 0x8F1BBCDCu;
    } else {
        f = b ^ c ^ d;
        k = 0xCA62C1D6u;
    }
    e += rotl(a, 5) + f + k + word;
    b = rotl(b, 30);
}

template <int... I>
Q_ALWAYS_INLINE void allSteps(std::uint32_t (&v)[5], std::uint32_t (&w)[16],
                              const std::uint8_t* data, std::integer_sequence<int, I...>) noexcept {
    (step<I>(v, w, data), ...);
}

}  // namespace

void compressPortable(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks) noexcept {
    std::uint32_t w[16];
    for (; blocks > 0; --blocks, data += 64) {
        std::uint32_t v[5] = {state[0], state[1], state[2], state[3], state[4]};
        allSteps(v, w, data, std::make_integer_sequence<int, 80>{});
        for (int i = 0; i < 5; ++i) {
            state[i] += v[i];
        }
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
