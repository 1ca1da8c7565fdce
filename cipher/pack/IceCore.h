#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "cipher/SecureMemory.h"

namespace cipher::pack {

// The ICE block cipher family at a given level: level 0 is Thin-ICE (8 rounds, 64-bit key),
// level n >= 1 has 16n rounds and a 64n-bit key. Blocks are loaded big-endian.
class IceCore {
  public:
    static constexpr int kMaxLevel = 2;
    static constexpr std::size_t kBlockBytes = 8;

    // Levels above kMaxLevel are clamped to it.
    explicit IceCore(int level);

    std::size_t keyBytes() const noexcept;
    // The key must have exactly keyBytes() bytes.
    void setKey(std::span<const std::uint8_t> key);
    void encrypt(const std::uint8_t* in, std::uint8_t* out) const noexcept;
    void decrypt(const std::uint8_t* in, std::uint8_t* out) const noexcept;
    void wipe() noexcept { schedule_.fill(0); }

  private:
    void buildEight(std::uint16_t* kb, int first, const int* rotation) noexcept;
    std::uint32_t round(std::uint32_t p, int subkey) const noexcept;

    int size_;
    int rounds_;
    // Three 20-bit words per round.
    WipedArray<std::uint32_t, 3 * 16 * kMaxLevel> schedule_;
};

}  // namespace cipher::pack
