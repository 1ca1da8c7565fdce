#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "cipher/SecureMemory.h"

namespace cipher::pack {

// The first of the ascending lengths (bytes) that holds a key of keyBytes bytes. A longer key
// raises ECipherError "Invalid key size".
std::size_t extendedKeyLength(std::size_t keyBytes, std::initializer_list<std::size_t> lengths);

// A copy of a key zero-extended to extendedKeyLength; wiped on destruction.
class ExtendedKey {
  public:
    ExtendedKey(std::span<const std::uint8_t> key, std::initializer_list<std::size_t> lengths);
    // A copy of the key grown to exactly `length` bytes with the given filler bytes.
    ExtendedKey(std::span<const std::uint8_t> key, std::size_t length,
                std::span<const std::uint8_t> filler);

    std::span<const std::uint8_t> bytes() const noexcept { return {bytes_.data(), bytes_.size()}; }

  private:
    SecureBytes bytes_;
};

}  // namespace cipher::pack
