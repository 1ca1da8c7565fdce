/*
 * Implements ICE at a chosen level as a Feistel cipher over 32-bit halves. Four S-boxes of 1024
 * entries are built once, from GF(2^8) seventh powers passed through a bit permutation, and are
 * shared by every instance. setKey expands the key into three 20-bit words per round through
 * buildEight; encrypt and decrypt run round over those subkeys in opposite orders, so setKey must
 * come first.
 */
#include "cipher/pack/IceCore.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <stdexcept>

namespace cipher::pack {
namespace {

// kSMod holds the modulus and kSXor the input mask for each [box][row]; both feed gfPower7 in
// sboxes.
constexpr int kSMod[4][4] = {
    {333, 313, 505, 369}, {379, 375, 319, 391}, {361, 445, 451, 397}, {397, 425, 395, 505}};

constexpr int kSXor[4][4] = {{0x83, 0x85, 0x9b, 0xcd},
                             {0xcc, 0xa7, 0xad, 0x41},
                             {0x4b, 0x2e, 0xd4, 0x33},
                             {0xea, 0xcb, 0x2e, 0x04}};

// permute moves input bit i to the single bit set in kPBox[i].
constexpr std::uint32_t kPBox[32] = {
    0x00000001, 0x00000080, 0x00000400, 0x00002000, 0x00080000, 0x00200000, 0x01000000, 0x40000000,
    0x00000008, 0x00000020, 0x00000100, 0x00004000, 0x00010000, 0x00800000, 0x04000000, 0x20000000,
    0x00000004, 0x00000010, 0x00000200, 0x00008000, 0x00020000, 0x00400000, 0x08000000, 0x10000000,
    0x00000002, 0x00000040, 0x00000800, 0x00001000, 0x00040000, 0x00100000, 0x02000000, 0x80000000};

// Entries 0 to 7 drive the forward half of the schedule and entries 8 to 15 the mirrored half.
constexpr int kKeyRotation[16] = {0, 1, 2, 3, 2, 1, 3, 0, 1, 3, 2, 0, 3, 1, 0, 2};

// Shift-and-add multiplication; every modulus used lies between 256 and 511, so the xor clears the
// ninth bit it is applied for.
unsigned gfMultiply(unsigned a, unsigned b, unsigned modulus) {
    unsigned result = 0;
    while (b != 0) {
        if (b & 1) {
            result ^= a;
        }
        a <<= 1;
        b >>= 1;
        if (a >= 256) {
            a ^= modulus;
        }
    }
    return result;
}

// x^7 in GF(2^8) under the given modulus.
std::uint32_t gfPower7(unsigned x, unsigned modulus) {
    if (x == 0) {
        return 0;
    }
    // Chains x^2, x^3, x^6, then x^7.
    unsigned y = gfMultiply(x, x, modulus);
    y = gfMultiply(x, y, modulus);
    y = gfMultiply(y, y, modulus);
    return gfMultiply(x, y, modulus);
}

std::uint32_t permute(std::uint32_t x) {
    std::uint32_t result = 0;
    // Stops once no set bits remain in x.
    for (int bit = 0; x != 0; ++bit, x >>= 1) {
        if (x & 1) {
            result |= kPBox[bit];
        }
    }
    return result;
}

using SBoxes = std::array<std::array<std::uint32_t, 1024>, 4>;

const SBoxes& sboxes() {
    // Built on the first call only; C++ makes this static initialisation run once even with
    // concurrent callers.
    static const SBoxes boxes = [] {
        SBoxes b{};
        for (unsigned i = 0; i < 1024; ++i) {
            const unsigned column = (i >> 1) & 0xff;
            // A 10-bit index splits into the column (bits 1 to 8) and the row (bit 0 and bit 9): i
            // = 0x201 gives column 0, row 3.
            const unsigned row = (i & 1) | ((i & 0x200) >> 8);
            for (int box = 0; box < 4; ++box) {
                const std::uint32_t x = gfPower7(column ^ kSXor[box][row], kSMod[box][row])
                                        << (24 - 8 * box);
                b[box][i] = permute(x);
            }
        }
        return b;
    }();
    return boxes;
}

}  // namespace

IceCore::IceCore(int level)
    : size_(std::clamp(level, 1, kMaxLevel)), rounds_(level < 1 ? 8 : 16 * size_) {
    sboxes();
}

std::size_t IceCore::keyBytes() const noexcept {
    return static_cast<std::size_t>(8 * size_);
}

std::uint32_t IceCore::round(std::uint32_t p, int subkey) const noexcept {
    const auto& box = sboxes();
    const std::uint32_t* sk = schedule_.data() + 3 * subkey;
    // Expands p to two 20-bit halves: tl holds bits 16 to 25 and, above them, bits 24 to 31 and 0
    // to 1; tr holds bits 0 to 9 and bits 8 to 17.
    const std::uint32_t tl = ((p >> 16) & 0x3ff) | (((p >> 14) | (p << 18)) & 0xffc00);
    const std::uint32_t tr = (p & 0x3ff) | ((p << 2) & 0xffc00);
    // The salt swaps the bits of the two expanded halves where it has a one.
    std::uint32_t al = sk[2] & (tl ^ tr);
    std::uint32_t ar = al ^ tr;
    al ^= tl;
    al ^= sk[0];
    ar ^= sk[1];
    // Each 10-bit half of al and ar indexes one box.
    return box[0][al >> 10] | box[1][al & 0x3ff] | box[2][ar >> 10] | box[3][ar & 0x3ff];
}

void IceCore::buildEight(std::uint16_t* kb, int first, const int* rotation) noexcept {
    for (int i = 0; i < 8; ++i) {
        std::uint32_t* sk = schedule_.data() + 3 * (first + i);
        sk[0] = sk[1] = sk[2] = 0;
        // 15 passes of 4 bits give 60 bits, dealt in turn to the three words, 20 bits each.
        for (int j = 0; j < 15; ++j) {
            std::uint32_t& word = sk[j % 3];
            for (int k = 0; k < 4; ++k) {
                std::uint16_t& bits = kb[(rotation[i] + k) & 3];
                const unsigned bit = bits & 1u;
                word = (word << 1) | bit;
                // The taken bit re-enters inverted at the top, and kb keeps this state across
                // later buildEight calls.
                bits = static_cast<std::uint16_t>((bits >> 1) | ((bit ^ 1u) << 15));
            }
        }
    }
}

void IceCore::setKey(std::span<const std::uint8_t> key) {
    if (key.size() != keyBytes()) {
        throw std::invalid_argument("ICE key of the wrong length");
    }
    std::uint16_t kb[4];
    if (rounds_ == 8) {
        for (int i = 0; i < 4; ++i) {
            // 16-bit words are read big-endian, stored in reverse order.
            kb[3 - i] = static_cast<std::uint16_t>((key[2 * i] << 8) | key[2 * i + 1]);
        }
        buildEight(kb, 0, kKeyRotation);
    } else {
        for (int i = 0; i < size_; ++i) {
            for (int j = 0; j < 4; ++j) {
                kb[3 - j] =
                    static_cast<std::uint16_t>((key[8 * i + 2 * j] << 8) | key[8 * i + 2 * j + 1]);
            }
            buildEight(kb, 8 * i, kKeyRotation);
            // For 32 rounds, chunk 0 fills subkeys 0 to 7 and 24 to 31, chunk 1 fills 8 to 15 and
            // 16 to 23.
            buildEight(kb, rounds_ - 8 - 8 * i, kKeyRotation + 8);
        }
    }
    secureFill(kb, sizeof(kb), 0);
}

void IceCore::encrypt(const std::uint8_t* in, std::uint8_t* out) const noexcept {
    std::uint32_t l = qFromBigEndian<std::uint32_t>(in);
    std::uint32_t r = qFromBigEndian<std::uint32_t>(in + 4);
    for (int i = 0; i < rounds_; i += 2) {
        l ^= round(r, i);
        r ^= round(l, i + 1);
    }
    // The halves are written swapped, r first.
    qToBigEndian(r, out);
    qToBigEndian(l, out + 4);
}

void IceCore::decrypt(const std::uint8_t* in, std::uint8_t* out) const noexcept {
    std::uint32_t l = qFromBigEndian<std::uint32_t>(in);
    std::uint32_t r = qFromBigEndian<std::uint32_t>(in + 4);
    // Uses subkeys from rounds_ - 1 down to 0, the reverse of encrypt.
    for (int i = rounds_ - 1; i > 0; i -= 2) {
        l ^= round(r, i);
        r ^= round(l, i - 1);
    }
    qToBigEndian(r, out);
    qToBigEndian(l, out + 4);
}

}  // namespace cipher::pack
