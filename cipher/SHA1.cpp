/*
 * Computes SHA-1 incrementally. UpdateBytes keeps a partial block in HashBuffer and hands whole
 * 64-byte blocks to cipher::sha1::compress, which advances the five CurrentHash words. FinalDigest
 * pads with 0x80, zeros and the 64-bit bit count, then writes the words big-endian. fBitCount and
 * Index are shared between these methods, so InitState comes before any update and FinalDigest
 * comes last.
 */
#include "cipher/SHA1.h"

#include <array>
#include <cstring>

#include "cipher/SHA1Compress.h"

TSHA1::~TSHA1() {
    BurnIfInitialized();
}

void TSHA1::Burn() {
    fBitCount = 0;
    Index = 0;
    HashBuffer.fill(0);
    CurrentHash.fill(0);
    THashImpl::Burn();
}

void TSHA1::InitState() {
    static constexpr std::array<std::uint32_t, 5> kInitial = {0x67452301, 0xEFCDAB89, 0x98BADCFE,
                                                              0x10325476, 0xC3D2E1F0};
    std::memcpy(CurrentHash.data(), kInitial.data(), CurrentHash.byteSize());
}

void TSHA1::UpdateBytes(const std::uint8_t* data, std::size_t size) {
    // Bits, not bytes, counted modulo 2^64.
    fBitCount += static_cast<std::uint64_t>(size) << 3;
    if (Index > 0) {
        // Example: with Index 60 and size 10, this takes 4 bytes, compresses the full block and
        // leaves 6 bytes for the tail copy.
        const std::size_t take = std::min(size, HashBuffer.size() - Index);
        std::memcpy(HashBuffer.data() + Index, data, take);
        Index += take;
        data += take;
        size -= take;
        if (Index < HashBuffer.size()) {
            return;
        }
        cipher::sha1::compress(CurrentHash.data(), HashBuffer.data(), 1);
        Index = 0;
    }
    // Whole blocks go straight from the caller's buffer, and only the remainder under 64 bytes is
    // copied, which keeps Index below 64.
    const std::size_t blocks = size / 64;
    if (blocks > 0) {
        cipher::sha1::compress(CurrentHash.data(), data, blocks);
        data += blocks * 64;
        size -= blocks * 64;
    }
    std::memcpy(HashBuffer.data(), data, size);
    Index = size;
}

void TSHA1::FinalDigest(std::uint8_t* digest) {
    const std::uint64_t bitCount = fBitCount;
    std::uint8_t* block = HashBuffer.data();
    block[Index++] = 0x80;
    // Example: an Index of 56 before the marker becomes 57, leaving no room for the 8-byte length.
    // This block is then zero-filled and compressed, and the length goes in a fresh block. An
    // Index of 55 becomes 56, and the length still fits.
    if (Index > 56) {
        std::memset(block + Index, 0, 64 - Index);
        cipher::sha1::compress(CurrentHash.data(), block, 1);
        Index = 0;
    }
    std::memset(block + Index, 0, 56 - Index);
    // The bit length is stored big-endian in bytes 56 to 63.
    for (int i = 0; i < 8; ++i) {
        block[56 + i] = static_cast<std::uint8_t>(bitCount >> (56 - 8 * i));
    }
    cipher::sha1::compress(CurrentHash.data(), block, 1);
    // digest needs room for 20 bytes.
    for (std::size_t i = 0; i < CurrentHash.size(); ++i) {
        const std::uint32_t h = CurrentHash[i];
        digest[4 * i] = static_cast<std::uint8_t>(h >> 24);
        digest[4 * i + 1] = static_cast<std::uint8_t>(h >> 16);
        digest[4 * i + 2] = static_cast<std::uint8_t>(h >> 8);
        digest[4 * i + 3] = static_cast<std::uint8_t>(h);
    }
}

bool TSHA1::ClassSelfTest() {
    struct Vector {
        const char* message;
        std::array<std::uint8_t, 20> digest;
    };
    static constexpr std::array<Vector, 2> vectors{{
        {"abc", {0xA9, 0x99, 0x3E, 0x36, 0x47, 0x06, 0x81, 0x6A, 0xBA, 0x3E,
                 0x25, 0x71, 0x78, 0x50, 0xC2, 0x6C, 0x9C, 0xD0, 0xD8, 0x9D}},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         {0x84, 0x98, 0x3E, 0x44, 0x1C, 0x3B, 0xD2, 0x6E, 0xBA, 0xAE,
          0x4A, 0xA1, 0xF9, 0x51, 0x29, 0xE5, 0xE5, 0x46, 0x70, 0xF1}},
    }};
    TSHA1 hash;
    bool ok = true;
    for (const Vector& v : vectors) {
        std::array<std::uint8_t, 20> digest{};
        hash.Init();
        hash.UpdateStr(QByteArray(v.message));
        hash.Final(digest);
        ok = ok && digest == v.digest;
    }
    return ok;
}
