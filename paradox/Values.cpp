/*
 * Decodes the stored bytes of Paradox fields into numbers and text. Integers and floats are stored
 * big-endian with the sign bit flipped, and all-zero bytes mean null. BCD values are nibble
 * strings that are complemented when negative. Dates, times and timestamps are checked against the
 * calendar and then formatted through the platform date functions under the given settings. Day
 * numbers run from 1 to kMaxDayNumber and become TDateTime values by subtracting the platform's
 * day delta.
 */
#include "Values.h"

#include <bit>
#include <cmath>

#include "paradox/Error.h"
#include "paradox/FieldKinds.h"
#include "platform/DateTime.h"

namespace paradox::values {

namespace {

constexpr std::int64_t kMaxDayNumber = 3'652'059;  // 9999-12-31
constexpr int kBcdShownDecimals = 4;
constexpr std::uint8_t kBcdPositive = 0x80;
constexpr std::uint8_t kBcdPresent = 0x40;

// Before the platform's day zero, the time is subtracted, so the fraction stays the time's
// magnitude whatever the sign of the date.
platform::TDateTime dateTimeOf(std::int64_t dayNumber, std::int64_t msOfDay) {
    const double date = static_cast<double>(dayNumber - platform::kDateDelta);
    const double time = static_cast<double>(msOfDay) / static_cast<double>(platform::kMSecsPerDay);
    return date < 0 ? date - time : date + time;
}

// Rejects day numbers below 1 or above kMaxDayNumber.
void requireDay(std::int64_t dayNumber) {
    if (dayNumber < 1 || dayNumber > kMaxDayNumber) {
        fail(QStringLiteral("date out of range: day %1").arg(dayNumber));
    }
}

}  // namespace

// For a 2-byte field, 80 05 gives 0x8005 - 0x8000 = 5 and 7F FB gives 0x7FFB - 0x8000 = -5.
std::optional<std::int64_t> integer(bytes::Span field) {
    if (bytes::allZero(field)) {
        return std::nullopt;
    }
    // Flipping the sign bit back and sign-extending is subtracting the bias.
    const auto bias = std::int64_t{1} << (field.size() * 8 - 1);
    return static_cast<std::int64_t>(bytes::uBE(field)) - bias;
}

std::optional<double> floating(bytes::Span field) {
    if (bytes::allZero(field)) {
        return std::nullopt;
    }
    std::uint64_t raw = bytes::uBE(field);
    const std::uint64_t top = std::uint64_t{1} << 63;
    // Positive doubles are stored with the top bit set, so clearing it restores them. Negative
    // doubles are stored with every bit inverted, so inverting again restores them. For example,
    // 1.0 is stored as 0xBFF0... and comes back as 0x3FF0....
    raw = (raw & top) ? (raw & ~top) : ~raw;
    return std::bit_cast<double>(raw);
}

// Only the first byte is read: 0 is null, and otherwise any of the low seven bits set means true.
std::optional<bool> logical(bytes::Span field) {
    if (field[0] == 0) {
        return std::nullopt;
    }
    return (field[0] & 0x7F) != 0;
}

bool bcdIsNull(bytes::Span field) {
    return (field[0] & kBcdPresent) == 0;
}

// Byte 0 holds the sign and presence bits, and the digits follow from byte 1, high nibble first. A
// negative value stores each digit as 15 minus the digit. The loop reads the integer digits plus
// five decimals, and the fifth decimal rounds the fourth. For example, integer digits 0012 and
// decimals 34565 round to 3457 and give "12.3457".
QString bcdText(bytes::Span field, int decimals, QChar decimalSeparator) {
    const bool negative = (field[0] & kBcdPositive) == 0;
    const int intDigits = kBcdDigits - decimals;
    // Digits of the integer part and the first five decimals (the fifth rounds).
    QByteArray digits;
    digits.reserve(kBcdDigits);
    for (int i = 0; i < kBcdDigits && i < intDigits + kBcdShownDecimals + 1; ++i) {
        const std::uint8_t b = field[1 + i / 2];
        int nibble = (i % 2 == 0) ? (b >> 4) : (b & 0x0F);
        if (negative) {
            nibble = 15 - nibble;
        }
        // A non-decimal nibble is an error only in the integer part. In the decimals, it ends the
        // digits and the padding below supplies zeros.
        if (nibble > 9) {
            if (i < intDigits) {
                fail(QStringLiteral("BCD value holds the non-decimal digit %1 at place %2")
                         .arg(nibble)
                         .arg(i + 1));
            }
            // Digits written through a binary conversion end in noise: they count as zero.
            break;
        }
        digits.append(static_cast<char>('0' + nibble));
    }
    // Pads to the integer digits plus five decimals when fewer were stored or reading stopped
    // early.
    while (digits.size() < intDigits + kBcdShownDecimals + 1) {
        digits.append('0');
    }
    const bool roundUp = digits.back() >= '5';
    digits.chop(1);
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[i] == '9') {
            digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            digits[i] = static_cast<char>(digits[i] + 1);
        } else {
            // A carry through every digit adds a leading 1, so 999.99995 becomes 1000.
            digits.prepend('1');
        }
    }
    const qsizetype intEnd = digits.size() - kBcdShownDecimals;
    QByteArray whole = digits.left(intEnd);
    QByteArray fraction = digits.mid(intEnd);
    while (whole.size() > 1 && whole.front() == '0') {
        whole.remove(0, 1);
    }
    if (whole.isEmpty()) {
        whole = "0";
    }
    while (!fraction.isEmpty() && fraction.back() == '0') {
        fraction.chop(1);
    }
    QString out;
    // A negative value that rounds to zero prints as "0", not "-0".
    if (negative && !(whole == "0" && fraction.isEmpty())) {
        out.append(u'-');
    }
    out.append(QLatin1String(whole));
    if (!fraction.isEmpty()) {
        out.append(decimalSeparator);
        out.append(QLatin1String(fraction));
    }
    return out;
}

QString dateText(std::int64_t dayNumber, const platform::FormatSettings& fs) {
    requireDay(dayNumber);
    return platform::formatDateTime(fs.ShortDateFormat, dateTimeOf(dayNumber, 0), fs);
}

QString timeText(std::int64_t msecs, const platform::FormatSettings& fs) {
    // A time must lie within one day: from 0 to just under kMSecsPerDay milliseconds.
    if (msecs < 0 || msecs >= platform::kMSecsPerDay) {
        fail(QStringLiteral("time of day out of range: %1 ms").arg(msecs));
    }
    return platform::formatDateTime(
        fs.LongTimeFormat, static_cast<double>(msecs) / static_cast<double>(platform::kMSecsPerDay),
        fs);
}

QString timestampText(double msecs, const platform::FormatSettings& fs) {
    constexpr double kLimit = 1e18;
    // The limit keeps llround within the int64 range.
    if (!std::isfinite(msecs) || std::fabs(msecs) > kLimit) {
        fail(QStringLiteral("time stamp out of range: %1 ms").arg(msecs));
    }
    const auto ms = static_cast<std::int64_t>(std::llround(msecs));
    std::int64_t day = ms / platform::kMSecsPerDay;
    std::int64_t msOfDay = ms % platform::kMSecsPerDay;
    // Makes the split round down for negative values: -1 ms becomes day -1 with kMSecsPerDay - 1
    // ms, which requireDay then rejects.
    if (msOfDay < 0) {
        --day;
        msOfDay += platform::kMSecsPerDay;
    }
    requireDay(day);
    const platform::TDateTime value = dateTimeOf(day, msOfDay);
    // A timestamp at exactly midnight prints the date alone.
    if (msOfDay == 0) {
        return platform::formatDateTime(fs.ShortDateFormat, value, fs);
    }
    return platform::formatDateTime(fs.ShortDateFormat + u' ' + fs.LongTimeFormat, value, fs);
}

}  // namespace paradox::values
