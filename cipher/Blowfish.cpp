#include "cipher/Blowfish.h"

#include "cipher/BlowfishTables.h"

#include <array>
#include <cstring>

namespace {

inline std::uint32_t loadBigEndian(const std::uint8_t* p) noexcept {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

inline void storeBigEndian(std::uint8_t* p, std::uint32_t v) noexcept {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

struct Vector {
    std::array<std::uint8_t, 8> key;
    std::array<std::uint8_t, 8> plain;
    std::array<std::uint8_t, 8> cipher;
};

}  // namespace

TBlowfish::TBlowfish() {
    Burn();
}

TBlowfish::~TBlowfish() {
    BurnIfInitialized();
}

void TBlowfish::Burn() {
    SBox.fill(0xFF);
    PBox.fill(0xFF);
    TBlockCipherImpl::Burn();
}

void TBlowfish::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) {
    const std::size_t length = Size / 8;
    std::memcpy(PBox.data(), cipher::blowfish::kInitialP.data(), PBox.byteSize());
    std::memcpy(SBox.data(), cipher::blowfish::kInitialS.data(), SBox.byteSize());

    std::size_t k = 0;
    for (std::size_t i = 0; i < PBox.size(); ++i) {
        std::uint32_t word = 0;
        for (int b = 0; b < 4; ++b) {
            word = (word << 8) | Key[k];
            k = k + 1 == length ? 0 : k + 1;
        }
        PBox[i] ^= word;
    }

    std::uint32_t left = 0;
    std::uint32_t right = 0;
    for (std::size_t i = 0; i < PBox.size(); i += 2) {
        encryptWords(left, right);
        PBox[i] = left;
        PBox[i + 1] = right;
    }
    for (std::size_t i = 0; i < SBox.size(); i += 2) {
        encryptWords(left, right);
        SBox[i] = left;
        SBox[i + 1] = right;
    }
}

#define DYX_BF_ROUND(a, b, n)                                                        \
    a ^= p[n];                                                                       \
    b ^= ((s[a >> 24] + s[256 + ((a >> 16) & 0xFF)]) ^ s[512 + ((a >> 8) & 0xFF)]) + \
         s[768 + (a & 0xFF)];

void TBlowfish::encryptWords(std::uint32_t& left, std::uint32_t& right) const noexcept {
    const std::uint32_t* p = PBox.data();
    const std::uint32_t* s = SBox.data();
    std::uint32_t l = left;
    std::uint32_t r = right;
    DYX_BF_ROUND(l, r, 0)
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
    left = r ^ p[17];
    right = l ^ p[16];
}

void TBlowfish::decryptWords(std::uint32_t& left, std::uint32_t& right) const noexcept {
    const std::uint32_t* p = PBox.data();
    const std::uint32_t* s = SBox.data();
    std::uint32_t l = left;
    std::uint32_t r = right;
    DYX_BF_ROUND(l, r, 17)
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
    left = r ^ p[0];
    right = l ^ p[1];
}

#undef DYX_BF_ROUND

void TBlowfish::EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept {
    std::uint32_t left = loadBigEndian(in);
    std::uint32_t right = loadBigEndian(in + 4);
    encryptWords(left, right);
    storeBigEndian(out, left);
    storeBigEndian(out + 4, right);
}

void TBlowfish::DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept {
    std::uint32_t left = loadBigEndian(in);
    std::uint32_t right = loadBigEndian(in + 4);
    decryptWords(left, right);
    storeBigEndian(out, left);
    storeBigEndian(out + 4, right);
}

bool TBlowfish::ClassSelfTest() {
    static constexpr std::array<Vector, 2> vectors{{
        {{0, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, 0, 0, 0, 0, 0, 0},
         {0x4E, 0xF9, 0x97, 0x45, 0x61, 0x98, 0xDD, 0x78}},
        {{0x7C, 0xA1, 0x10, 0x45, 0x4A, 0x1A, 0x6E, 0x57},
         {0x01, 0xA1, 0xD6, 0xD0, 0x39, 0x77, 0x67, 0x42},
         {0x59, 0xC6, 0x82, 0x45, 0xEB, 0x05, 0x28, 0x2B}},
    }};
    TBlowfish cipher;
    bool ok = true;
    for (const Vector& v : vectors) {
        std::array<std::uint8_t, 8> block{};
        cipher.Init(v.key, 64);
        cipher.EncryptECB(v.plain.data(), block.data());
        ok = ok && block == v.cipher;
        cipher.Reset();
        cipher.DecryptECB(block.data(), block.data());
        ok = ok && block == v.plain;
        cipher.Burn();
    }
    return ok;
}
