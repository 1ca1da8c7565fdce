#pragma once

#include <QByteArray>
#include <array>

namespace paradox {

// The code page a language driver (sort-order name) implies, or 0 when the name is unknown.
// kRoman8 stands for HP Roman-8, which has no Windows code page number.
inline constexpr int kRoman8 = -8;
int codePageOfDriver(const QByteArray& driverName);

// The characters of HP Roman-8 for bytes 0x80..0xFF (the lower half is ASCII).
const std::array<char16_t, 128>& roman8UpperHalf();

}  // namespace paradox
