/*
 * Parses the runtime's number texts by scanning characters by hand. parseFloat checks the grammar
 * while copying the text into an ASCII string, which std::from_chars converts with correct
 * rounding; it also keeps enough digit positions to tell overflow from underflow. parseInt64
 * builds an unsigned magnitude with an overflow check against 2^63 and applies the sign last, and
 * parseInt32 narrows parseInt64's result.
 */
#include "NumberParsing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace platform {

namespace {

// Only ASCII digits count here, whereas QChar::isDigit also accepts digits of other scripts.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Returns -1 for any character that is not a hexadecimal digit.
int hexValue(QChar c) {
    if (isDigit(c)) {
        return c.unicode() - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c.unicode() - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c.unicode() - u'A' + 10;
    }
    return -1;
}

// Only U+0020 is skipped; tabs and other whitespace end the skip.
qsizetype skipSpaces(QStringView text, qsizetype i) {
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    return i;
}

}  // namespace

std::optional<double> parseFloat(QStringView text, QChar decimalSeparator) {
    qsizetype i = skipSpaces(text, 0);
    std::string ascii;  // the number in the form std::from_chars reads
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // Only a minus is copied into the ASCII text, because std::from_chars does not accept a
    // leading '+'.
    if (negative) {
        ascii += '-';
    }
    bool anyDigit = false;
    bool seenPoint = false;
    // Where the first non-zero digit stands: its count among the integer digits (1, 2, ...), or
    // minus its count among the fraction digits. Decides overflow against underflow below.
    std::optional<long long> order;
    long long integerDigits = 0;
    long long fractionDigits = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            anyDigit = true;
            if (seenPoint) {
                ++fractionDigits;
            } else {
                ++integerDigits;
            }
            // For "0.05" the 5 is the second fraction digit, so order is -2; for "120" order is 1.
            if (c != u'0' && !order) {
                order = seenPoint ? -fractionDigits : integerDigits;
            }
            ascii += static_cast<char>(c.unicode());
        } else if (c == decimalSeparator && !seenPoint) {
            // The separator is copied as '.', the only point from_chars reads. A second separator
            // ends the scan and then fails the trailing-space check.
            seenPoint = true;
            ascii += '.';
        } else {
            break;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
            expNegative = text[i] == u'-';
            ++i;
        }
        // An "e" with no digits after it makes the whole parse fail, not just the exponent.
        if (i >= text.size() || !isDigit(text[i])) {
            return std::nullopt;
        }
        // Saturates far beyond any double's range, so the magnitude still decides the outcome.
        constexpr long long kCap = 100'000'000;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            // Taking the minimum at each step keeps exponent * 10 at or below 10^9 + 9, well
            // inside long long.
            exponent = std::min(kCap, exponent * 10 + (text[i].unicode() - u'0'));
        }
        if (expNegative) {
            exponent = -exponent;
        }
        ascii += 'e';
        ascii += std::to_string(exponent);
    }
    // Only spaces may follow the number.
    if (skipSpaces(text, i) != text.size()) {
        return std::nullopt;
    }
    double value = 0.0;
    const char* const first = ascii.data();
    const char* const last = first + ascii.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    // from_chars reports out-of-range for both overflow and underflow. order is set whenever a
    // non-zero digit exists, and an all-zero text cannot be out of range.
    if (ec == std::errc::result_out_of_range && order) {
        // The first non-zero digit of n integer digits at count k stands for 10^(n - k).
        const long long magnitude = (*order > 0 ? integerDigits - *order : *order) + exponent;
        // "0.001e-400" has order -3, so magnitude -403 and a signed zero. "12e400" has order 1 and
        // two integer digits, so magnitude 1 + 400 = 401 and nothing.
        if (magnitude >= 0) {
            return std::nullopt;
        }
        return negative ? -0.0 : 0.0;
    }
    // Any other error, or any text that from_chars left unread, gives nothing.
    if (ec != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> parseInt64(QStringView text) {
    qsizetype i = skipSpaces(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    // "$", "x" and "X" are one-character prefixes. "0x" is taken as a prefix only when both
    // characters are present, so a lone "0" stays decimal.
    if (i < text.size() && (text[i] == u'$' || text[i] == u'x' || text[i] == u'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' &&
               (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    // An empty text, or a sign or prefix with nothing after it, gives nothing.
    if (i >= text.size()) {
        return std::nullopt;
    }
    // The magnitude may reach 2^63 for the lowest value; anything beyond stops the walk.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit =
            base == 16 ? hexValue(text[i]) : (isDigit(text[i]) ? text[i].unicode() - u'0' : -1);
        if (digit < 0) {
            return std::nullopt;
        }
        // The check runs before the multiply so the magnitude never passes 2^63:
        // 922337203685477580 followed by 8 reaches exactly 2^63, and followed by 9 fails.
        if (magnitude > (kLimit - static_cast<std::uint64_t>(digit)) / base) {
            return std::nullopt;
        }
        magnitude = magnitude * base + static_cast<std::uint64_t>(digit);
    }
    if (negative) {
        // Unsigned negation turns 2^63 into the bit pattern of the lowest int64 value, and smaller
        // magnitudes into their negatives.
        return static_cast<std::int64_t>(0 - magnitude);
    }
    // Without a minus, 2^63 is one past the largest int64 value.
    if (magnitude == kLimit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(magnitude);
}

std::optional<std::int32_t> parseInt32(QStringView text) {
    // Hexadecimal digits are read as a plain magnitude, not as a 32-bit bit pattern, so this range
    // check alone decides.
    const auto value = parseInt64(text);
    if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

}  // namespace platform
