/*
 * Runs RC4 through the library's ARC4 as a stream cipher that keeps its own copy of the key, so
 * Reset can rebuild the keystream from its start. InitKey copies the key and then calls Reset;
 * Encrypt and Decrypt both XOR with the running keystream, so decrypting needs a stream at the
 * same position that encrypting had. Burn drops both the stream and the key copy.
 */
#include "cipher/pack/RC4.h"

#include "cipher/pack/PackSelfTest.h"

// Set before the include below, because the library keeps ARC4 in its Weak namespace behind this
// switch.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <algorithm>
#include <cryptopp/arc4.h>

TRC4::TRC4() {
    Burn();
}

TRC4::~TRC4() {
    BurnIfInitialized();
}

bool TRC4::ClassSelfTest() {
    try {
        TRC4 cipher;
        const QByteArray key = QByteArray::fromHex("0123456789abcdef");
        cipher.Init(cipher::pack::byteSpan(key), 64);
        QByteArray data = QByteArray::fromHex("0123456789abcdef");
        cipher.Encrypt(data.constData(), data.data(), static_cast<std::size_t>(data.size()));
        return data == QByteArray::fromHex("75b7878099e0c596");
    } catch (...) {
        return false;
    }
}

void TRC4::Burn() {
    fStream.reset();
    fKey.reset();
    TCipher::Burn();
}

void TRC4::checkInitialized() const {
    if (!Initialized() || !fStream) {
        throw ECipherError(QStringLiteral("Cipher not initialized"));
    }
}

void TRC4::InitKey(std::span<const std::uint8_t> Key, std::uint32_t,
                   std::span<const std::uint8_t>) {
    auto key = std::make_unique<cipher::SecureBytes>(Key.size());
    std::copy(Key.begin(), Key.end(), key->data());
    fKey = std::move(key);
    Reset();
}

void TRC4::Reset() {
    if (!Initialized() || !fKey) {
        throw ECipherError(QStringLiteral("Cipher not initialized"));
    }
    fStream = std::make_unique<CryptoPP::Weak::ARC4>(fKey->data(), fKey->size());
}

void TRC4::Encrypt(const void* Indata, void* Outdata, std::size_t Size) {
    checkInitialized();
    if (Size > 0) {
        fStream->ProcessData(static_cast<CryptoPP::byte*>(Outdata),
                             static_cast<const CryptoPP::byte*>(Indata), Size);
    }
}

void TRC4::Decrypt(const void* Indata, void* Outdata, std::size_t Size) {
    Encrypt(Indata, Outdata, Size);
}
