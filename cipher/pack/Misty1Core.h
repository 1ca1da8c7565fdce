#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "cipher/SecureMemory.h"

namespace cipher::pack {

// MISTY1 (RFC 2994): 64-bit blocks, 128-bit key, 8 rounds; bytes are big-endian.
class Misty1Core {
  public:
    static constexpr std::size_t kKeyBytes = 16;
    static constexpr std::size_t kBlockBytes = 8;

    // The key must have exactly kKeyBytes bytes.
    void setKey(std::span<const std::uint8_t> key);
    void encrypt(const std::uint8_t* in, std::uint8_t* out) const noexcept;
    void decrypt(const std::uint8_t* in, std::uint8_t* out) const noexcept;
    void wipe() noexcept { ek_.fill(0); }

  private:
    std::uint32_t fo(std::uint32_t in, int k) const noexcept;
    std::uint32_t fl(std::uint32_t in, int k) const noexcept;
    std::uint32_t flInverse(std::uint32_t in, int k) const noexcept;

    // The expanded key: K, K', and the two halves of K'.
    WipedArray<std::uint16_t, 32> ek_;
};

}  // namespace cipher::pack
