#pragma once

// Known-answer checks behind the classes' SelfTest; included by the adapters' sources only.

#include <QByteArray>
#include <cstdint>
#include <span>

namespace cipher::pack {

inline std::span<const std::uint8_t> byteSpan(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// One block encrypted and decrypted back under a key (all hex).
template <typename Cipher>
bool blockSelfTest(const char* keyHex, const char* plainHex, const char* cipherHex) {
    try {
        Cipher cipher;
        const QByteArray key = QByteArray::fromHex(keyHex);
        const QByteArray plain = QByteArray::fromHex(plainHex);
        const QByteArray expected = QByteArray::fromHex(cipherHex);
        cipher.Init(byteSpan(key), static_cast<std::uint32_t>(key.size() * 8));
        QByteArray block(plain.size(), '\0');
        cipher.EncryptECB(plain.constData(), block.data());
        const bool encrypted = block == expected;
        cipher.DecryptECB(block.constData(), block.data());
        return encrypted && block == plain;
    } catch (...) {
        return false;
    }
}

// The digest of an ASCII message (hex).
template <typename Hash>
bool hashSelfTest(const char* message, const char* digestHex) {
    try {
        Hash hash;
        hash.Init();
        hash.UpdateStr(QByteArray(message));
        return hash.Final() == QByteArray::fromHex(digestHex);
    } catch (...) {
        return false;
    }
}

}  // namespace cipher::pack
