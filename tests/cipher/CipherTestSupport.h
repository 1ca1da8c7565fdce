/*
 * Shared helpers for the cipher tests: hex conversion between Qt byte arrays and byte vectors,
 * read access to a cipher's IV, CV and Blowfish tables, and a toy block transform. The toy
 * transform is wrapped two ways, so the block modes can be exercised both through the base's
 * templated fast path and through its virtual per-block path. ToyCipher also records the key bytes
 * it was scheduled with, so tests can see what the base passed down.
 */
#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "SharedData.h"
#include "cipher/BlockCiphers.h"
#include "cipher/Blowfish.h"
#include "support/CryptoVectors.h"
#include "support/RowNames.h"

using Bytes = std::vector<std::uint8_t>;

// QByteArray::fromHex skips characters that are not hex digits, so separators in vector cells do
// no harm.
inline Bytes hexBytes(const QString& hex) {
    const QByteArray raw = QByteArray::fromHex(hex.toLatin1());
    return Bytes(raw.begin(), raw.end());
}

// Upper-case std::string, so gtest prints mismatches as readable hex that matches the literals in
// the tests.
inline std::string toHex(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()))
        .toHex()
        .toUpper()
        .toStdString();
}

inline Bytes toBytes(const QByteArray& a) {
    return Bytes(a.begin(), a.end());
}

// Test-only read access to key material, granted by the cipher classes.
struct CipherStateInspector {
    template <std::size_t B>
    static Bytes iv(const TBlockCipherN<B>& c) {
        return Bytes(c.IV.begin(), c.IV.end());
    }
    template <std::size_t B>
    static Bytes cv(const TBlockCipherN<B>& c) {
        return Bytes(c.CV.begin(), c.CV.end());
    }
    static Bytes tables(const TBlowfish& c) {
        Bytes all(c.PBox.bytes().begin(), c.PBox.bytes().end());
        all.insert(all.end(), c.SBox.bytes().begin(), c.SBox.bytes().end());
        return all;
    }
};

// An empty vector gives false, so a missing state cannot pass as burned.
inline bool allBytesAre(const Bytes& bytes, std::uint8_t value) {
    return !bytes.empty() &&
           std::all_of(bytes.begin(), bytes.end(), [value](std::uint8_t b) { return b == value; });
}

// A small invertible block transform keyed by up to 16 bytes: a byte permutation, a keyed add
// and a rotation per byte. Only for exercising the modes; it has no strength.
template <std::size_t B>
struct ToyTransform {
    std::uint8_t key[B] = {};

    // (i*5+3) mod B is a permutation when B is not a multiple of 5, as with 8 and 16; for B = 8,
    // outputs 0 to 3 take inputs 3, 0, 5 and 2.
    static constexpr std::size_t source(std::size_t i) { return (i * 5 + 3) % B; }
    // Callers pass n from 1 to 7, so neither shift is 0 or 8.
    static std::uint8_t rotl(std::uint8_t v, int n) {
        return static_cast<std::uint8_t>((v << n) | (v >> (8 - n)));
    }
    static std::uint8_t rotr(std::uint8_t v, int n) {
        return static_cast<std::uint8_t>((v >> n) | (v << (8 - n)));
    }
    // k must not be empty, since i % k.size() would divide by zero; a short key repeats, and
    // adding 17*i makes the repeated bytes differ.
    void schedule(std::span<const std::uint8_t> k) {
        for (std::size_t i = 0; i < B; ++i) {
            key[i] = static_cast<std::uint8_t>(k[i % k.size()] + 17 * i);
        }
    }
    void encrypt(const std::uint8_t* in, std::uint8_t* out) const {
        std::uint8_t t[B];
        for (std::size_t i = 0; i < B; ++i) {
            t[i] = rotl(static_cast<std::uint8_t>(in[source(i)] + key[i]),
                        static_cast<int>(i % 7) + 1);
        }
        std::copy(t, t + B, out);
    }
    // Undoes encrypt step by step in reverse: rotate right by the same amount, subtract the key
    // byte, then put the byte back at the position it was taken from.
    void decrypt(const std::uint8_t* in, std::uint8_t* out) const {
        std::uint8_t t[B];
        for (std::size_t i = 0; i < B; ++i) {
            t[source(i)] =
                static_cast<std::uint8_t>(rotr(in[i], static_cast<int>(i % 7) + 1) - key[i]);
        }
        std::copy(t, t + B, out);
    }
};

// The toy transform through the fast (non-virtual) mode path.
template <std::size_t B>
class ToyCipher final : public TBlockCipherImpl<ToyCipher<B>, TBlockCipherN<B>> {
  public:
    static constexpr int kId = 900;
    static constexpr const char* kAlgorithm = "Toy";
    static constexpr int kMaxKeySize = 64;
    static bool ClassSelfTest() { return true; }

    ~ToyCipher() override { this->BurnIfInitialized(); }
    void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept {
        toy.encrypt(in, out);
    }
    void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const noexcept {
        toy.decrypt(in, out);
    }
    // The key bytes last passed to ScheduleKey, kept so tests can check what the base hands down.
    Bytes lastKey;

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) override {
        lastKey.assign(Key.begin(), Key.end());
        toy.schedule(Key);
    }

  private:
    ToyTransform<B> toy;
};

// The same transform through the generic path of the base, which calls the virtual
// EncryptECB / DecryptECB per block.
template <std::size_t B>
class ToyCipherVirtual final : public TBlockCipherN<B> {
  public:
    int GetMaxKeySize() const override { return 64; }
    // Checks for a key first, so an unkeyed call throws instead of running the transform on the
    // empty schedule.
    void EncryptECB(const void* in, void* out) override {
        this->CheckInitialized();
        toy.encrypt(static_cast<const std::uint8_t*>(in), static_cast<std::uint8_t*>(out));
    }
    void DecryptECB(const void* in, void* out) override {
        this->CheckInitialized();
        toy.decrypt(static_cast<const std::uint8_t*>(in), static_cast<std::uint8_t*>(out));
    }

  protected:
    void ScheduleKey(std::span<const std::uint8_t> Key, std::uint32_t) override {
        toy.schedule(Key);
    }

  private:
    ToyTransform<B> toy;
};
