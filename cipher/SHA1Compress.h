#pragma once

#include <cstddef>
#include <cstdint>

namespace cipher::sha1 {

// Runs the SHA-1 compression function over `blocks` consecutive 64-byte blocks.
void compress(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks) noexcept;

// The portable code path, always available (also used by tests to cross-check).
void compressPortable(std::uint32_t* state, const std::uint8_t* data, std::size_t blocks) noexcept;

// True when compress() uses the CPU's SHA instructions.
bool usesShaExtensions() noexcept;

}  // namespace cipher::sha1
