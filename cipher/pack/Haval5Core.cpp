/*
 * Computes the 5-pass, 256-bit HAVAL digest. update gathers input into 128-byte blocks and passes
 * each full block to compress, which runs a copy of the eight state words through 160 steps and
 * adds the result back into state_. final feeds the padding, the pass and size fields and the bit
 * length through update, writes the state out, then wipes it, so restart must run before the
 * object hashes again.
 */
#include "cipher/pack/Haval5Core.h"

#include <algorithm>
#include <cstring>

namespace cipher::pack {
namespace {

// The fraction of pi: the first 8 words start the state, the other 128 are the constants of
// passes 2 to 5.
constexpr std::uint32_t kPi[136] = {
    0x243F6A88, 0x85A308D3, 0x13198A2E, 0x03707344, 0xA4093822, 0x299F31D0, 0x082EFA98, 0xEC4E6C89,
    0x452821E6, 0x38D01377, 0xBE5466CF, 0x34E90C6C, 0xC0AC29B7, 0xC97C50DD, 0x3F84D5B5, 0xB5470917,
    0x9216D5D9, 0x8979FB1B, 0xD1310BA6, 0x98DFB5AC, 0x2FFD72DB, 0xD01ADFB7, 0xB8E1AFED, 0x6A267E96,
    0xBA7C9045, 0xF12C7F99, 0x24A19947, 0xB3916CF7, 0x0801F2E2, 0x858EFC16, 0x636920D8, 0x71574E69,
    0xA458FEA3, 0xF4933D7E, 0x0D95748F, 0x728EB658, 0x718BCD58, 0x82154AEE, 0x7B54A41D, 0xC25A59B5,
    0x9C30D539, 0x2AF26013, 0xC5D1B023, 0x286085F0, 0xCA417918, 0xB8DB38EF, 0x8E79DCB0, 0x603A180E,
    0x6C9E0E8B, 0xB01E8A3E, 0xD71577C1, 0xBD314B27, 0x78AF2FDA, 0x55605C60, 0xE65525F3, 0xAA55AB94,
    0x57489862, 0x63E81440, 0x55CA396A, 0x2AAB10B6, 0xB4CC5C34, 0x1141E8CE, 0xA15486AF, 0x7C72E993,
    0xB3EE1411, 0x636FBC2A, 0x2BA9C55D, 0x741831F6, 0xCE5C3E16, 0x9B87931E, 0xAFD6BA33, 0x6C24CF5C,
    0x7A325381, 0x28958677, 0x3B8F4898, 0x6B4BB9AF, 0xC4BFE81B, 0x66282193, 0x61D809CC, 0xFB21A991,
    0x487CAC60, 0x5DEC8032, 0xEF845D5D, 0xE98575B1, 0xDC262302, 0xEB651B88, 0x23893E81, 0xD396ACC5,
    0x0F6D6FF3, 0x83F44239, 0x2E0B4482, 0xA4842004, 0x69C8F04A, 0x9E1F9B5E, 0x21C66842, 0xF6E96C9A,
    0x670C9C61, 0xABD388F0, 0x6A51A0D2, 0xD8542F68, 0x960FA728, 0xAB5133A3, 0x6EEF0B6C, 0x137A3BE4,
    0xBA3BF050, 0x7EFB2A98, 0xA1F1651D, 0x39AF0176, 0x66CA593E, 0x82430E88, 0x8CEE8619, 0x456F9FB4,
    0x7D84A5C3, 0x3B8B5EBE, 0xE06F75D8, 0x85C12073, 0x401A449F, 0x56C16AA6, 0x4ED3AA62, 0x363F7706,
    0x1BFEDF72, 0x429B023D, 0x37D0D724, 0xD00A1248, 0xDB0FEAD3, 0x49F1C09B, 0x075372C9, 0x80991B7B,
    0x25D479D8, 0xF6E8DEF7, 0xE3FE501A, 0xB6794C3B, 0x976CE0BD, 0x04C006BA, 0xC1A94FB6, 0x409F60C4,
};

// Word order for passes 2 to 5, indexed [pass - 1][step]; pass 1 reads the block's 32 words in
// order.
constexpr int kOrder[4][32] = {{5,  14, 26, 18, 11, 28, 7,  16, 0,  23, 20, 22, 1, 10, 4,  8,
                                30, 3,  21, 9,  17, 24, 29, 6,  19, 12, 15, 13, 2, 25, 31, 27},
                               {19, 9,  4, 20, 28, 17, 8,  22, 29, 14, 25, 12, 24, 30, 16, 26,
                                31, 15, 7, 3,  1,  0,  18, 27, 13, 6,  21, 10, 23, 11, 5,  2},
                               {24, 4,  0,  14, 2, 7,  28, 23, 26, 6,  30, 20, 18, 25, 19, 3,
                                22, 11, 31, 21, 8, 27, 12, 9,  1,  29, 5,  15, 17, 10, 16, 13},
                               {27, 3, 21, 26, 17, 11, 20, 29, 19, 0,  12, 7,  13, 8, 31, 10,
                                5,  9, 14, 30, 18, 6,  28, 24, 2,  23, 16, 22, 4,  1, 25, 15}};

// Only called with 7 and 11, so neither shift reaches 32.
constexpr std::uint32_t rotr(std::uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

// The five pass functions; each works bitwise, so result bit k depends only on bit k of the seven
// inputs.
constexpr std::uint32_t f1(std::uint32_t x6, std::uint32_t x5, std::uint32_t x4, std::uint32_t x3,
                           std::uint32_t x2, std::uint32_t x1, std::uint32_t x0) {
    return (x1 & (x0 ^ x4)) ^ (x2 & x5) ^ (x3 & x6) ^ x0;
}
constexpr std::uint32_t f2(std::uint32_t x6, std::uint32_t x5, std::uint32_t x4, std::uint32_t x3,
                           std::uint32_t x2, std::uint32_t x1, std::uint32_t x0) {
    return (x2 & ((x1 & ~x3) ^ (x4 & x5) ^ x6 ^ x0)) ^ (x4 & (x1 ^ x5)) ^ (x3 & x5) ^ x0;
}
constexpr std::uint32_t f3(std::uint32_t x6, std::uint32_t x5, std::uint32_t x4, std::uint32_t x3,
                           std::uint32_t x2, std::uint32_t x1, std::uint32_t x0) {
    return (x3 & ((x1 & x2) ^ x6 ^ x0)) ^ (x1 & x4) ^ (x2 & x5) ^ x0;
}
constexpr std::uint32_t f4(std::uint32_t x6, std::uint32_t x5, std::uint32_t x4, std::uint32_t x3,
                           std::uint32_t x2, std::uint32_t x1, std::uint32_t x0) {
    return (x4 & ((x5 & ~x2) ^ (x3 & ~x6) ^ x1 ^ x6 ^ x0)) ^ (x3 & ((x1 & x2) ^ x5 ^ x6)) ^
           (x2 & x6) ^ x0;
}
constexpr std::uint32_t f5(std::uint32_t x6, std::uint32_t x5, std::uint32_t x4, std::uint32_t x3,
                           std::uint32_t x2, std::uint32_t x1, std::uint32_t x0) {
    return (x0 & ((x1 & x2 & x3) ^ ~x5)) ^ (x1 & x4) ^ (x2 & x5) ^ (x3 & x6);
}

// The pass functions with the 5-pass input permutations applied; x[j] is the j-th argument.
std::uint32_t phi(int pass, const std::uint32_t* x) {
    switch (pass) {
        case 0:
            return f1(x[3], x[4], x[1], x[0], x[5], x[2], x[6]);
        case 1:
            return f2(x[6], x[2], x[1], x[0], x[3], x[4], x[5]);
        case 2:
            return f3(x[2], x[6], x[0], x[4], x[3], x[1], x[5]);
        case 3:
            return f4(x[1], x[5], x[3], x[2], x[0], x[4], x[6]);
        default:
            return f5(x[2], x[5], x[0], x[6], x[4], x[3], x[1]);
    }
}

// Builds the word from bytes with shifts, so the result does not depend on host byte order.
std::uint32_t loadLittleEndian(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

}  // namespace

// Seeds the state with the first eight pi words and clears the buffer and both counters.
void Haval5Core::restart() noexcept {
    std::copy(kPi, kPi + 8, state_.begin());
    buffer_.fill(0);
    buffered_ = 0;
    byteCount_ = 0;
}

// Unlike restart this leaves the state all zero; final ends here, so hashing again needs restart
// first.
void Haval5Core::wipe() noexcept {
    state_.fill(0);
    buffer_.fill(0);
    buffered_ = 0;
    byteCount_ = 0;
}

// Precondition: block points at kBlockBytes (128) bytes, read as 32 little-endian words.
void Haval5Core::compress(const std::uint8_t* block) noexcept {
    WipedArray<std::uint32_t, 32> w;
    for (int i = 0; i < 32; ++i) {
        w[i] = loadLittleEndian(block + 4 * i);
    }
    WipedArray<std::uint32_t, 8> t;
    // The steps work on a copy, so state_ keeps the chaining value for the addition at the end.
    std::copy(state_.begin(), state_.end(), t.begin());
    std::uint32_t x[7];
    for (int pass = 0; pass < 5; ++pass) {
        for (int step = 0; step < 32; ++step) {
            // Step i updates t[7 - i mod 8]; its j-th input is t[j - i mod 8].
            for (int j = 0; j < 7; ++j) {
                // The +64 keeps the index non-negative for steps up to 31; at step 0 the target is
                // t[7] and the inputs are t[0] to t[6], at step 1 the target is t[6] and x[0] is
                // t[7].
                x[j] = t[(j - step + 64) % 8];
            }
            std::uint32_t& target = t[(7 - step + 64) % 8];
            const std::uint32_t word = pass == 0 ? w[step] : w[kOrder[pass - 1][step]];
            // Pass 1 adds no constant; pass 5 at step 31 reads kPi[8 + 96 + 31] = kPi[135], the
            // last entry.
            const std::uint32_t constant = pass == 0 ? 0 : kPi[8 + 32 * (pass - 1) + step];
            target = rotr(phi(pass, x), 7) + rotr(target, 11) + word + constant;
        }
    }
    // x is a plain array, so it is cleared here explicitly.
    secureFill(x, sizeof(x), 0);
    for (int i = 0; i < 8; ++i) {
        // Feed-forward: the additions wrap modulo 2^32.
        state_[i] += t[i];
    }
}

void Haval5Core::update(std::span<const std::uint8_t> data) noexcept {
    byteCount_ += data.size();
    while (!data.empty()) {
        // Example: with 100 bytes buffered and 50 arriving, 28 fill the block, it is compressed,
        // and the other 22 start the next block.
        const std::size_t take = std::min(kBlockBytes - buffered_, data.size());
        std::memcpy(buffer_.data() + buffered_, data.data(), take);
        buffered_ += take;
        data = data.subspan(take);
        if (buffered_ == kBlockBytes) {
            compress(buffer_.data());
            buffered_ = 0;
        }
    }
}

void Haval5Core::final(std::uint8_t* digest) noexcept {
    constexpr unsigned kVersion = 1;
    constexpr unsigned kPasses = 5;
    constexpr unsigned kDigestBits = 256;
    // Read before the padding goes through update, which also adds to byteCount_, so the padding
    // is not counted.
    const std::uint64_t bits = byteCount_ * 8;
    std::uint8_t tail[kBlockBytes * 2] = {};
    // The ten trailer bytes must end on a block boundary: with 5 bytes buffered n becomes 113 and
    // 5 + 113 + 10 = 128; with 120 buffered there is no room, so 120 + 126 + 10 = 256 fills two
    // blocks.
    const std::size_t padTo = buffered_ < 118 ? 118 : 118 + kBlockBytes;
    // n is at least 1 here, so the 0x01 marker is never overwritten by the field bytes.
    tail[0] = 0x01;
    std::size_t n = padTo - buffered_;
    // With 256 bits, (256 & 3) is 0, so this byte is 5 << 3 | 1 = 0x29 and the next is 256 >> 2 =
    // 64.
    tail[n++] = static_cast<std::uint8_t>(((kDigestBits & 3) << 6) | (kPasses << 3) | kVersion);
    tail[n++] = static_cast<std::uint8_t>(kDigestBits >> 2);
    for (int i = 0; i < 8; ++i) {
        tail[n++] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    update({tail, n});
    // Each state word goes out least significant byte first, eight words giving 32 bytes.
    for (int i = 0; i < 8; ++i) {
        for (int b = 0; b < 4; ++b) {
            digest[4 * i + b] = static_cast<std::uint8_t>(state_[i] >> (8 * b));
        }
    }
    wipe();
}

}  // namespace cipher::pack
