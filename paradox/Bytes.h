#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace paradox::bytes {

using Span = std::span<const std::uint8_t>;

// True when [offset, offset + length) lies inside a buffer of `size` bytes (no overflow).
inline bool fits(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    return offset <= size && length <= size - offset;
}

// Callers check the range with fits() first.
inline std::uint16_t u16le(Span s, std::size_t at) {
    return static_cast<std::uint16_t>(s[at] | (s[at + 1] << 8));
}
inline std::int16_t s16le(Span s, std::size_t at) {
    return static_cast<std::int16_t>(u16le(s, at));
}
inline std::uint32_t u32le(Span s, std::size_t at) {
    return static_cast<std::uint32_t>(s[at]) | (static_cast<std::uint32_t>(s[at + 1]) << 8) |
           (static_cast<std::uint32_t>(s[at + 2]) << 16) |
           (static_cast<std::uint32_t>(s[at + 3]) << 24);
}
inline std::uint64_t uBE(Span s) {
    std::uint64_t v = 0;
    for (const std::uint8_t b : s) {
        v = (v << 8) | b;
    }
    return v;
}
inline bool allZero(Span s) {
    for (const std::uint8_t b : s) {
        if (b != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace paradox::bytes
