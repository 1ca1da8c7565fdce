#pragma once

#include <limits>

namespace platform {

// The runtime's extended floating-point type: the x87 80-bit format with a 64-bit significand.
// GCC and Clang on x86 and x86-64 give long double exactly that format, so steps that compute
// "in extended precision" use it as it is. Elsewhere long double is what the compiler makes of
// it: MSVC and 32-bit ARM give the 53-bit double (results are then those of double arithmetic,
// which can differ from the runtime's in the last bits of an intermediate value), AArch64 Linux
// gives the 113-bit quadruple format (closer to the exact value than the runtime itself).
using Extended = long double;

inline constexpr bool kExtendedIsX87 = std::numeric_limits<Extended>::digits == 64;

#if (defined(__x86_64__) || defined(__i386__)) && !defined(_MSC_VER)
static_assert(kExtendedIsX87, "long double is expected to be the x87 80-bit format here");
#endif

}  // namespace platform
