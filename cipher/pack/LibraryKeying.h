#pragma once

// Keys library transforms; included by the adapters' sources only.

#include <cryptopp/algparam.h>
#include <cryptopp/cryptlib.h>
#include <cstdint>
#include <memory>
#include <span>

#include "cipher/CryptBase.h"
#include "cipher/pack/LibraryBlock.h"

namespace cipher::pack {

// A length the library refuses surfaces as the engine's key-size error.
template <typename Algorithm>
void keyLibraryBlock(LibraryBlock& block, std::span<const std::uint8_t> key,
                     const CryptoPP::NameValuePairs& parameters = CryptoPP::g_nullNameValuePairs) {
    block.wipe();
    try {
        auto encryption = std::make_unique<typename Algorithm::Encryption>();
        encryption->SetKey(key.data(), key.size(), parameters);
        auto decryption = std::make_unique<typename Algorithm::Decryption>();
        decryption->SetKey(key.data(), key.size(), parameters);
        block.set(std::move(encryption), std::move(decryption));
    } catch (const CryptoPP::Exception&) {
        throw ECipherError(QStringLiteral("Invalid key size"));
    }
}

}  // namespace cipher::pack
