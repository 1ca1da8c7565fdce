#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "cipher/SecureMemory.h"

namespace cipher::pack {

// HAVAL with a 256-bit digest and 5 passes (Zheng, Pieprzyk, Seberry, 1992).
class Haval5Core {
  public:
    static constexpr std::size_t kDigestBytes = 32;
    static constexpr std::size_t kBlockBytes = 128;

    Haval5Core() noexcept { restart(); }

    void restart() noexcept;
    void update(std::span<const std::uint8_t> data) noexcept;
    // Writes kDigestBytes bytes and leaves the state wiped.
    void final(std::uint8_t* digest) noexcept;
    void wipe() noexcept;

  private:
    void compress(const std::uint8_t* block) noexcept;

    WipedArray<std::uint32_t, 8> state_;
    WipedArray<std::uint8_t, kBlockBytes> buffer_;
    std::size_t buffered_ = 0;
    std::uint64_t byteCount_ = 0;
};

}  // namespace cipher::pack
