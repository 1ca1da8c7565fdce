/*
 * Formats doubles in fixed-point and currency notation. fixedDigits takes 18 significant digits
 * from snprintf, rounds them half-up at the requested decimal place, and splits them into integer
 * and fraction digit strings. numberText adds the separators, and formatCurrency wraps the number
 * in a layout from CurrencyPatterns. Non-finite values become NAN, INF or -INF at once, and a
 * negative value that rounds to zero loses its sign.
 */
#include "FixedFormat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "CurrencyPatterns.h"

namespace platform {

namespace {

// Any position past these 18 digits is filled with zeros when more decimals are asked for.
constexpr int kSignificantDigits = 18;

// A non-negative value rounded at a number of decimals: its integer digits (at least one) and
// exactly `decimals` fraction digits, as ASCII.
struct FixedDigits {
    std::string integer;
    std::string fraction;
    bool isZero() const {
        return std::all_of(integer.begin(), integer.end(), [](char c) { return c == '0'; }) &&
               std::all_of(fraction.begin(), fraction.end(), [](char c) { return c == '0'; });
    }
};

FixedDigits fixedDigits(double magnitude, int decimals) {
    // "d.ddddddddddddddddde+XXX": 18 digits, the point, the exponent, correctly rounded by the C
    // library (glibc, and Windows' since its 2019 runtime).
    char buf[40];
    // The longest output, "-d.ddd...e+308" with 17 fraction digits, is about 24 characters, well
    // inside buf.
    std::snprintf(buf, sizeof buf, "%.*e", kSignificantDigits - 1, magnitude);
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits += *p;
        }
    }
    // The digits read 0.d1d2d3... times 10^pointPos.
    int pointPos = std::atoi(p + 1) + 1;

    // This is a second, half-up rounding on the decimal digits. 1234.5 with 0 decimals gives keep
    // 4; digit 4 is '5', so the result is "1235".
    const int keep = pointPos + decimals;  // digits that survive the rounding
    // When keep is negative every digit lies below half a unit of the last place: 0.0004 at 2
    // decimals has pointPos -3, keep -1, and gives 0.00. At keep 0 the next branch can still round
    // up: 0.006 at 2 decimals gives digits "1", pointPos -1, so 0.01.
    if (keep < 0) {
        digits.clear();
    } else if (keep < kSignificantDigits) {
        const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
        digits.resize(static_cast<std::size_t>(keep));
        if (up) {
            int i = keep - 1;
            // The carry runs left through the nines: 9.996 at 2 decimals turns "999" into "000",
            // then a leading 1 and pointPos 2 give 10.00.
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
                digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
    }

    // Positions before or after the kept digits read as '0', which pads both the integer and the
    // fraction.
    auto digitAt = [&](int k) {
        return k >= 0 && k < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(k)]
                                                             : '0';
    };
    FixedDigits out;
    for (int k = 0; k < pointPos; ++k) {
        out.integer += digitAt(k);
    }
    if (out.integer.empty()) {
        out.integer = "0";
    }
    for (int k = pointPos; k < pointPos + decimals; ++k) {
        out.fraction += digitAt(k);
    }
    return out;
}

std::optional<QString> nonFiniteText(double value) {
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    if (std::isinf(value)) {
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    }
    return std::nullopt;
}

QString numberText(const FixedDigits& d, QChar thousandSeparator, QChar decimalSeparator) {
    QString out;
    const auto n = static_cast<qsizetype>(d.integer.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Puts a separator before each group of three counted from the right: "1234567" with ','
        // gives "1,234,567".
        if (i > 0 && (n - i) % 3 == 0 && !thousandSeparator.isNull()) {
            out += thousandSeparator;
        }
        out += QLatin1Char(d.integer[static_cast<std::size_t>(i)]);
    }
    if (!d.fraction.empty()) {
        out += decimalSeparator;
        out += QLatin1String(d.fraction.data(), static_cast<qsizetype>(d.fraction.size()));
    }
    return out;
}

template <std::size_t N>
QStringView patternOf(const std::array<std::u16string_view, N>& patterns, int code) {
    // A format code outside the table falls back to pattern 0.
    const std::size_t i =
        code >= 0 && static_cast<std::size_t>(code) < N ? static_cast<std::size_t>(code) : 0;
    return QStringView(patterns[i].data(), static_cast<qsizetype>(patterns[i].size()));
}

}  // namespace

QString formatFloatFixed(double value, int decimals, QChar decimalSeparator) {
    if (auto text = nonFiniteText(value)) {
        return *text;
    }
    const FixedDigits d = fixedDigits(std::fabs(value), std::clamp(decimals, 0, 18));
    const QString number = numberText(d, QChar(), decimalSeparator);
    // -0.001 at 2 decimals gives "0.00", not "-0.00".
    return value < 0 && !d.isZero() ? u'-' + number : number;
}

QString formatCurrency(double value, const FormatSettings& fs) {
    if (auto text = nonFiniteText(value)) {
        return *text;
    }
    const FixedDigits d = fixedDigits(std::fabs(value), std::clamp(fs.CurrencyDecimals, 0, 18));
    const QString number = numberText(d, fs.ThousandSeparator, fs.DecimalSeparator);
    const QStringView pattern = value < 0 && !d.isZero()
                                    ? patternOf(kNegativeCurrencyPatterns, fs.NegCurrFormat)
                                    : patternOf(kPositiveCurrencyPatterns, fs.CurrencyFormat);
    QString out;
    // NegCurrFormat 8 ("-1 $") with -1234.5, 2 decimals, ',' and '.' separators and the symbol
    // "kr" gives "-1,234.50 kr".
    for (const QChar c : pattern) {
        if (c == u'$') {
            out += fs.CurrencyString;
        } else if (c == u'1') {
            out += number;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace platform
