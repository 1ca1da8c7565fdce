#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "paradox/Bytes.h"
#include "platform/FormatSettings.h"

namespace paradox::values {

// Stored numbers are big-endian with the sign bit flipped; all bytes zero is null.
std::optional<std::int64_t> integer(bytes::Span field);
std::optional<double> floating(bytes::Span field);
std::optional<bool> logical(bytes::Span field);

bool bcdIsNull(bytes::Span field);
// Fixed point with four decimals, trailing zeros dropped; throws Error for undecodable digits.
QString bcdText(bytes::Span field, int decimals, QChar decimalSeparator);

// Texts under `fs`; throw Error for values outside the calendar.
QString dateText(std::int64_t dayNumber, const platform::FormatSettings& fs);
QString timeText(std::int64_t msecs, const platform::FormatSettings& fs);
QString timestampText(double msecs, const platform::FormatSettings& fs);

}  // namespace paradox::values
