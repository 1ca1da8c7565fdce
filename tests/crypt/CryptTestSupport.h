/*
 * Small helpers shared by the crypt tests. They give byte views and bit lengths for cipher keys,
 * and catalogue lookups that record a test failure when a name is unknown. They also provide a
 * one-block ECB encryption and the lists of cipher and hash names.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

#include "cipher/BlockCiphers.h"
#include "cipher/CryptBase.h"
#include "crypt/DYXCrypt.h"
#include "support/QtPrinters.h"
#include "support/RowNames.h"
#include "support/TestFiles.h"

// A view over the array's own bytes, valid only while the array lives and is not changed.
inline std::span<const std::uint8_t> bytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// Key length in bits; for example, a 20-byte key gives 160.
inline std::uint32_t bitsOf(const QByteArray& key) {
    return static_cast<std::uint32_t>(key.size() * 8);
}

inline std::unique_ptr<TCipher> cipherNamed(const char* name) {
    auto cipher = TDYXCrypt::CipherByName(QString::fromLatin1(name));
    if (!cipher) {
        ADD_FAILURE() << "no cipher named " << name;
    }
    return cipher;
}

// Ownership moves from the TCipher pointer to a TBlockCipher pointer. release comes only after the
// cast succeeds, so the object never has two owners. A cipher that is not a block cipher is
// deleted when cipher leaves scope.
inline std::unique_ptr<TBlockCipher> blockCipherNamed(const char* name) {
    auto cipher = cipherNamed(name);
    auto* block = dynamic_cast<TBlockCipher*>(cipher.get());
    if (block == nullptr) {
        ADD_FAILURE() << name << " is not a block cipher";
        return nullptr;
    }
    cipher.release();
    return std::unique_ptr<TBlockCipher>(block);
}

// One block through EncryptECB.
inline QByteArray encryptBlock(TBlockCipher& cipher, const QByteArray& plain) {
    // The output takes its size from the input, so plain must be exactly one block of this cipher.
    QByteArray out(plain.size(), '\0');
    cipher.EncryptECB(plain.constData(), out.data());
    return out;
}

// The catalogue's cipher names, in catalogue order.
inline constexpr const char* kCipherNames[] = {
    "blowfish", "cast128", "cast256",  "des",     "3des",   "gost",   "ice",
    "thinice",  "ice2",    "idea",     "mars",    "misty1", "rc2",    "rc4",
    "rc5",      "rc6",     "rijndael", "serpent", "tea",    "twofish"};

inline constexpr const char* kHashNames[] = {"sha1",      "sha2",  "sha256", "sha384",
                                             "sha512",    "md4",   "md5",    "ripemd128",
                                             "ripemd160", "tiger", "haval"};
