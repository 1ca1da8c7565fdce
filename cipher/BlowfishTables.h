/*
 * Fixed P-array and S-box start values that each key schedule copies.
 */
#pragma once

#include <array>
#include <cstdint>

namespace cipher::blowfish {

extern const std::array<std::uint32_t, 18> kInitialP;
extern const std::array<std::uint32_t, 4 * 256> kInitialS;

}  // namespace cipher::blowfish
