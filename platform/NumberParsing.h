#pragma once

#include <QChar>
#include <QStringView>
#include <cstdint>
#include <optional>

#include "FormatSettings.h"

namespace platform {

// The runtime's float parser: optional spaces (U+0020), an optional "+" or "-", digits 0-9 with
// at most one `decimalSeparator` and at least one digit, an optional exponent ("E" or "e", an
// optional sign, at least one digit), optional spaces; nothing else, so no thousands separators.
// The value is the decimal correctly rounded to a double; a value too large for a double (or a
// text that is not of that form) gives nothing, one too small for it gives a zero of its sign.
std::optional<double> parseFloat(QStringView text, QChar decimalSeparator);
inline std::optional<double> parseFloat(QStringView text,
                                        const FormatSettings& fs = formatSettings()) {
    return parseFloat(text, fs.DecimalSeparator);
}

// The runtime's 32-bit integer parser: optional leading spaces (U+0020), an optional "+" or "-",
// then decimal digits 0-9, or hexadecimal digits (either case) after a prefix "$", "x", "X", "0x"
// or "0X"; nothing after the digits. A value outside -2147483648..2147483647 gives nothing (the
// sign applies to hexadecimal digits too, so "-$80000000" is the lowest value and "$FFFFFFFF" is
// out of range).
std::optional<std::int32_t> parseInt32(QStringView text);
// The same form for -9223372036854775808..9223372036854775807.
std::optional<std::int64_t> parseInt64(QStringView text);

}  // namespace platform
