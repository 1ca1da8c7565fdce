/*
 * Implements the Blowfish block cipher on top of the block-cipher base. ScheduleKey copies the
 * fixed start tables into the P-array and S-boxes, mixes in the key, then rewrites both tables by
 * repeatedly encrypting. The CBC methods keep the chaining value in two 32-bit words across all
 * whole 8-byte blocks. They store it back before passing any remaining bytes, with EncryptBlock,
 * to cipher::modes::tail<8>. Burn overwrites both tables before the base burn, and ClassSelfTest
 * checks fixed vectors in both directions on a fresh instance.
 */
#include "cipher/Blowfish.h"

#include "cipher/BlowfishTables.h"

using cipher::blowfish::loadBigEndian;
using cipher::blowfish::storeBigEndian;

#include <array>
#include <cstring>

namespace {

// One self-test case: an 8-byte key, a plain block and the cipher block that encrypting it must
// give.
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
    // Overwriting both tables removes every key-derived word before the base Burn clears the
    // initialised flag.
    SBox.fill(0xFF);
    PBox.fill(0xFF);
    TBlockCipherImpl::Burn();
}

void TBlowfish::ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t Size) {
    // Size is in bits and TCipher::Init has already trimmed Key to Size / 8 bytes and refused Size
    // below 8, so length is at least 1; Size 64 gives 8 bytes.
    const std::size_t length = Size / 8;
    std::memcpy(PBox.data(), cipher::blowfish::kInitialP.data(), PBox.byteSize());
    std::memcpy(SBox.data(), cipher::blowfish::kInitialS.data(), SBox.byteSize());

    std::size_t k = 0;
    for (std::size_t i = 0; i < PBox.size(); ++i) {
        std::uint32_t word = 0;
        for (int b = 0; b < 4; ++b) {
            // Key bytes are taken cyclically, 4 per word over 18 words (72 bytes); with an 8-byte
            // key the index wraps to 0 after byte 7, and with a 1-byte key every byte of every
            // word is that one byte.
            word = (word << 8) | Key[k];
            k = k + 1 == length ? 0 : k + 1;
        }
        PBox[i] ^= word;
    }

    std::uint32_t left = 0;
    std::uint32_t right = 0;
    // Starting from an all-zero block, each encryption already uses the pairs replaced before it,
    // so the pairs must be filled in this order; the last output carries on into the S-box loop.
    for (std::size_t i = 0; i < PBox.size(); i += 2) {
        encryptWords(left, right);
        PBox[i] = left;
        PBox[i + 1] = right;
    }
    // The P-array is final here, so P[17] ^ P[0] between one block and the next is one xor.
    const std::uint32_t last = PBox[17];
    const std::uint32_t link = last ^ PBox[0];
    // Same as the first step of encryptWords on the block just produced.
    std::uint32_t l = left ^ PBox[0];
    std::uint32_t r = right;
    for (std::size_t i = 0; i < SBox.size(); i += 2) {
        // This is encryptWords unrolled: its output would be (r ^ P[17], l), and feeding that back
        // in needs l' = (r ^ P[17]) ^ P[0] = r ^ link and r' = l. The rounds read S-box entries
        // that earlier steps have already replaced, so the order of the pairs matters.
        encryptRounds(l, r);
        SBox[i] = r ^ last;
        SBox[i + 1] = l;
        const std::uint32_t next = r ^ link;
        r = l;
        l = next;
    }
}

void TBlowfish::EncryptCBC(const void* Indata, void* Outdata, std::size_t Size) {
    CheckInitialized();
    const auto* in = static_cast<const std::uint8_t*>(Indata);
    auto* out = static_cast<std::uint8_t*>(Outdata);
    std::uint8_t* const chain = chainingValue().data();
    // The chaining value is read once; after each block left and right hold that block's cipher
    // text, which is the chaining value for the next one.
    std::uint32_t left = loadBigEndian(chain);
    std::uint32_t right = loadBigEndian(chain + 4);
    for (; Size >= 8; Size -= 8, in += 8, out += 8) {
        left ^= loadBigEndian(in);
        right ^= loadBigEndian(in + 4);
        encryptWords(left, right);
        storeBigEndian(out, left);
        storeBigEndian(out + 4, right);
    }
    // Written back before the tail so the tail starts from the last whole cipher block; with Size
    // 20, two blocks run here and 4 bytes go to the tail.
    storeBigEndian(chain, left);
    storeBigEndian(chain + 4, right);
    auto encrypt = [this](const std::uint8_t* a, std::uint8_t* b) { EncryptBlock(a, b); };
    cipher::modes::tail<8>(encrypt, chain, in, out, Size);
}

void TBlowfish::DecryptCBC(const void* Indata, void* Outdata, std::size_t Size) {
    CheckInitialized();
    const auto* in = static_cast<const std::uint8_t*>(Indata);
    auto* out = static_cast<std::uint8_t*>(Outdata);
    std::uint8_t* const chain = chainingValue().data();
    std::uint32_t chainLeft = loadBigEndian(chain);
    std::uint32_t chainRight = loadBigEndian(chain + 4);
    for (; Size >= 8; Size -= 8, in += 8, out += 8) {
        // The cipher words are kept before decrypting because in and out may be the same buffer
        // and the store below would overwrite them.
        const std::uint32_t cipherLeft = loadBigEndian(in);
        const std::uint32_t cipherRight = loadBigEndian(in + 4);
        std::uint32_t left = cipherLeft;
        std::uint32_t right = cipherRight;
        decryptWords(left, right);
        storeBigEndian(out, left ^ chainLeft);
        storeBigEndian(out + 4, right ^ chainRight);
        // The next block is chained to this block's cipher text, not to the plain text just
        // written.
        chainLeft = cipherLeft;
        chainRight = cipherRight;
    }
    storeBigEndian(chain, chainLeft);
    storeBigEndian(chain + 4, chainRight);
    auto encrypt = [this](const std::uint8_t* a, std::uint8_t* b) { EncryptBlock(a, b); };
    cipher::modes::tail<8>(encrypt, chain, in, out, Size);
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
        // Each vector keys with all 8 bytes (64 bits); Init burns any earlier key first.
        cipher.Init(v.key, 64);
        cipher.EncryptECB(v.plain.data(), block.data());
        // The && keeps one failure from being masked, while the remaining steps still run for
        // every vector.
        ok = ok && block == v.cipher;
        cipher.Reset();
        // Decrypts in place, so the comparison checks that the block round-trips back to the plain
        // text.
        cipher.DecryptECB(block.data(), block.data());
        ok = ok && block == v.plain;
        cipher.Burn();
    }
    return ok;
}
