/*
 * Sizes and fills the key copies that ciphers hand to their schedules.
 */
#include "cipher/pack/KeyLength.h"

#include <algorithm>
#include <cstring>

#include "cipher/CryptBase.h"

namespace cipher::pack {

// For lengths {16, 24, 32}, a 20-byte key gets 24 and an empty key gets 16; a 40-byte key throws.
std::size_t extendedKeyLength(std::size_t keyBytes, std::initializer_list<std::size_t> lengths) {
    for (const std::size_t length : lengths) {
        if (keyBytes <= length) {
            return length;
        }
    }
    throw ECipherError(QStringLiteral("Invalid key size"));
}

ExtendedKey::ExtendedKey(std::span<const std::uint8_t> key,
                         std::initializer_list<std::size_t> lengths)
    : bytes_(extendedKeyLength(key.size(), lengths)) {
    bytes_.fill(0);
    // Zero fill first, so bytes past the key stay zero.
    std::copy(key.begin(), key.end(), bytes_.data());
}

ExtendedKey::ExtendedKey(std::span<const std::uint8_t> key, std::size_t length,
                         std::span<const std::uint8_t> filler)
    : bytes_(std::max(length, key.size())) {
    bytes_.fill(0);
    std::copy(key.begin(), key.end(), bytes_.data());
    const std::size_t room = bytes_.size() - key.size();
    // Filler is cut to the room left; if it is shorter, the rest stays zero.
    std::copy_n(filler.begin(), std::min(room, filler.size()), bytes_.data() + key.size());
}

}  // namespace cipher::pack
