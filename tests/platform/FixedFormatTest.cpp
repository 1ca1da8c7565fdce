/*
 * Checks formatFloatFixed and formatCurrency against fixed expectations and against exactFixed, an
 * integer-only decimal expansion of a double. The fixed cases set the rounding rule. The stored
 * binary value is first taken to 18 significant digits with ties to even, then rounded half away
 * from zero at the requested places. A zero result carries no sign, and NaN and infinities are
 * written as words. The randomized tests give exactFixed and formatFloatFixed the same doubles,
 * including doubles that parseFloat produces from typed amounts. The currency tests build their
 * settings through currencySettings and check layout codes, grouping, decimals and the sign of
 * amounts that round to zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "platform/FixedFormat.h"
#include "platform/NumberParsing.h"

using platform::formatCurrency;
using platform::formatFloatFixed;
using platform::FormatSettings;

namespace {

// One parameter row: the double, the number of places asked for, and the exact text expected.
struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

// Lets gtest name a failing row by its bit-exact hexfloat value, because the decimal literal in
// the source may differ from the stored double.
void PrintTo(const FixedCase& c, std::ostream* os) {
    *os << std::hexfloat << c.value << std::defaultfloat << " at " << c.decimals;
}

class FloatFixed : public ::testing::TestWithParam<FixedCase> {};

}  // namespace

TEST_P(FloatFixed, RoundsThe18DigitExpansionHalfAwayFromZero) {
    EXPECT_EQ(formatFloatFixed(GetParam().value, GetParam().decimals, u'.'),
              QString::fromLatin1(GetParam().text));
}

// The rows also cover out-of-range places: 25 places still yields only the 18 significant digits,
// and -3 places behaves like 0 places.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatFixed,
    ::testing::Values(
        // 2.345 is stored as 2.34500000000000019540, 1.005 as 1.00499999999999989342.
        FixedCase{2.345, 2, "2.35"}, FixedCase{1.005, 2, "1.00"}, FixedCase{-2.345, 2, "-2.35"},
        FixedCase{9.995, 2, "9.99"}, FixedCase{0.285, 2, "0.28"},
        // Exact halves go away from zero.
        FixedCase{0.125, 2, "0.13"}, FixedCase{-0.125, 2, "-0.13"}, FixedCase{2.5, 0, "3"},
        FixedCase{-2.5, 0, "-3"}, FixedCase{0.5, 0, "1"}, FixedCase{0.0005, 3, "0.001"},
        // A carry runs through every digit.
        FixedCase{999.9999, 3, "1000.000"}, FixedCase{0.1 + 0.2, 2, "0.30"},
        // Only 18 significant digits exist: 2^60 = 1152921504606846976 loses its last one, and
        // the 19-digit tie ...0625 goes to the even neighbour before the rounding at 3 places.
        FixedCase{1152921504606846976.0, 2, "1152921504606846980.00"},
        FixedCase{123456789012345.0625, 3, "123456789012345.062"},
        FixedCase{0.1, 18, "0.100000000000000006"}, FixedCase{0.1, 25, "0.100000000000000006"},
        FixedCase{1.5, -3, "2"},
        // Zero and values that round to zero carry no sign.
        FixedCase{0.0, 2, "0.00"}, FixedCase{-0.0, 2, "0.00"}, FixedCase{-0.004, 2, "0.00"},
        FixedCase{1e-20, 2, "0.00"}, FixedCase{5e-324, 2, "0.00"}, FixedCase{0.0004, 3, "0.000"},
        FixedCase{1234567.891, 2, "1234567.89"}, FixedCase{1.0 / 3.0, 4, "0.3333"},
        FixedCase{std::numeric_limits<double>::quiet_NaN(), 2, "NAN"},
        FixedCase{std::numeric_limits<double>::infinity(), 2, "INF"},
        FixedCase{-std::numeric_limits<double>::infinity(), 2, "-INF"}));

// No grouping appears even with seven integer digits; the separator argument only replaces the
// point.
TEST(FloatFixedText, UsesTheGivenDecimalSeparatorAndNoGrouping) {
    EXPECT_EQ(formatFloatFixed(1234567.5, 2, u','), QStringLiteral("1234567,50"));
    EXPECT_EQ(formatFloatFixed(-12.0, 0, u','), QStringLiteral("-12"));
}

// The largest double has 309 integer digits, and the separator plus one decimal make 311
// characters. Only 18 significant digits survive: 179769313486231570|8 rounds up to ...571, and
// zeros follow.
TEST(FloatFixedText, WritesTheLargestDoubleInFull) {
    const QString text = formatFloatFixed(std::numeric_limits<double>::max(), 1, u'.');
    EXPECT_EQ(text.size(), 309 + 2);
    EXPECT_TRUE(text.startsWith(QStringLiteral("179769313486231571000")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("000.0")));
}

namespace {

__extension__ using U128 = unsigned __int128;

// An independent reading of a double: its exact binary value m * 2^-k expanded into decimal
// digits with 128-bit integers, rounded to 18 significant digits (ties to even), then at
// `decimals` places half up. Covers 2^-60 <= |x| < 2^62.
std::string exactFixed(double x, int decimals) {
    // frexp splits |x| into a fraction in [0.5, 1) and a power of two. Scaling that fraction by
    // 2^53 turns the 53-bit significand into the integer m.
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(x), &exponent);
    auto m = static_cast<U128>(std::ldexp(mantissa, 53));
    int k = 53 - exponent;  // |x| = m / 2^k
    // Dropping trailing zero bits keeps k as small as possible. The fraction loop below runs at
    // most k times, and rest * 10 must fit in 128 bits.
    while (k > 0 && (m & 1) == 0) {
        m >>= 1;
        --k;
    }
    std::string digits;  // all digits, the point after `intDigits` of them
    // A negative k means |x| is m times 2^-k, a whole number, so the integer part is shifted left
    // and no fraction is left.
    U128 integer = k >= 0 ? m >> k : m << -k;
    U128 rest = k > 0 ? m & ((static_cast<U128>(1) << k) - 1) : 0;
    // A do-while gives a value below 1 its single integer digit 0.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(integer % 10)));
        integer /= 10;
    } while (integer != 0);
    int intDigits = static_cast<int>(digits.size());
    // Each pass multiplies the fraction rest/2^k by ten and takes the bits above k as the next
    // digit. Ten is two times five, so the lowest set bit of rest moves up one place per pass, and
    // the loop ends after at most k exact digits. For 0.375 = 3/2^3, rest 3 yields 3, then 7, then
    // 5, and then becomes 0.
    while (rest != 0) {
        rest *= 10;
        digits += static_cast<char>('0' + static_cast<int>(rest >> k));
        rest &= (static_cast<U128>(1) << k) - 1;
    }
    // Truncates digits to `keep` and decides from the dropped tail. Anything above half rounds up.
    // An exact half rounds up in half-up mode, or in half-even mode when the last kept digit is
    // odd. For 0.125 at 2 places, digits 0125 with keep 3 drop a bare 5 and become 013.
    auto roundAt = [&](std::size_t keep, bool halfEven) {
        if (keep >= digits.size()) {
            return;
        }
        const char next = digits[keep];
        const bool beyondHalf = digits.find_first_not_of('0', keep + 1) != std::string::npos;
        const bool odd = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
        const bool up = next > '5' || (next == '5' && (!halfEven || beyondHalf || odd));
        digits.resize(keep);
        if (!up) {
            return;
        }
        std::size_t i = keep;
        // A carry turns trailing nines into zeros. For 999.9999 at 3 places, the kept digits
        // 999999 become 000000, and the branch below prepends 1 and widens the integer part to
        // four digits.
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            ++intDigits;
        } else {
            ++digits[i - 1];
        }
    };
    // Significant digits are counted from the first non-zero digit, so the leading zeros of a
    // small fraction do not use up the 18.
    const std::size_t first = digits.find_first_not_of('0');
    // For 2^60, the 19 digits 1152921504606846976 lose the final 6, which rounds the 18th digit
    // from 7 to 8.
    roundAt(first + 18, true);
    // Pads with zeros both the integer positions cut off by the 18-digit rounding and any decimals
    // the expansion lacks, so the second rounding sees a full-length number.
    digits.resize(std::max(digits.size(), static_cast<std::size_t>(intDigits + decimals)), '0');
    roundAt(static_cast<std::size_t>(intDigits + decimals), false);
    std::string out = digits.substr(0, static_cast<std::size_t>(intDigits));
    // Strips leading zeros but keeps at least one integer digit, so 0.375 keeps its 0.
    out.erase(0, std::min(out.find_first_not_of('0'), out.size() - 1));
    if (decimals > 0) {
        out += '.' + digits.substr(static_cast<std::size_t>(intDigits),
                                   static_cast<std::size_t>(decimals));
    }
    // A result made only of zeros and the point gets no minus sign, which is why -0.004 at 2
    // places yields 0.00.
    const bool zero = out.find_first_not_of("0.") == std::string::npos;
    return (x < 0 && !zero ? "-" : "") + out;
}

}  // namespace

// Each sample is a mantissa from 1 to 2^53-1 scaled by 2^-60 up to 2^8 with alternating sign,
// which stays inside the range exactFixed covers. The first mismatch stops the test and prints the
// hexfloat value.
TEST(FloatFixedText, AgreesWithExactDecimalExpansionOnRandomDoubles) {
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<std::uint64_t> mantissas(1, (std::uint64_t{1} << 53) - 1);
    std::uniform_int_distribution<int> shifts(-8, 60);
    std::uniform_int_distribution<int> places(0, 18);
    for (int n = 0; n < 20000; ++n) {
        const double x = std::ldexp(static_cast<double>(mantissas(random)), -shifts(random)) *
                         (n % 2 == 0 ? 1.0 : -1.0);
        const int d = places(random);
        ASSERT_EQ(formatFloatFixed(x, d, u'.').toStdString(), exactFixed(x, d))
            << std::hexfloat << x << " at " << d;
    }
}

TEST(FloatFixedText, AgreesWithExactDecimalExpansionOnTypedAmounts) {
    // Amounts as people type them: the parsed double, formatted at 0-4 places.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::int64_t> cents(0, 1'000'000'000'000);
    std::uniform_int_distribution<int> scales(0, 4);
    std::uniform_int_distribution<int> places(0, 4);
    for (int n = 0; n < 20000; ++n) {
        const std::int64_t units = cents(random);
        const int scale = scales(random);
        // Pads the digits to at least scale+1 so that inserting the point leaves a leading digit:
        // 5 at scale 2 becomes 005 and then 0.05.
        QString typed = QString::number(units).rightJustified(scale + 1, u'0');
        if (scale > 0) {
            typed.insert(typed.size() - scale, u'.');
        }
        // The double comes from parseFloat, so the test checks the nearest doubles to short
        // decimal texts, which is what an amount field produces.
        const auto x = platform::parseFloat(typed, u'.');
        ASSERT_TRUE(x) << typed.toStdString();
        const int d = places(random);
        ASSERT_EQ(formatFloatFixed(*x, d, u'.').toStdString(), exactFixed(*x, d))
            << typed.toStdString() << " at " << d;
    }
}

namespace {

// Builds settings with a comma decimal separator, no-break-space grouping and two currency
// decimals; only the layout codes and the symbol vary.
FormatSettings currencySettings(int positive, int negative, const QString& symbol) {
    FormatSettings fs;
    fs.CurrencyFormat = positive;
    fs.NegCurrFormat = negative;
    fs.CurrencyString = symbol;
    fs.CurrencyDecimals = 2;
    fs.DecimalSeparator = u',';
    fs.ThousandSeparator = u'\u00A0';
    return fs;
}

// negative selects which layout field receives code.
struct CurrencyCase {
    bool negative;
    int code;
    const char16_t* withSymbol;  // 1234.5 (or -1234.5) with "zł"
    const char16_t* withoutSymbol;
};

void PrintTo(const CurrencyCase& c, std::ostream* os) {
    *os << (c.negative ? "negative " : "positive ") << c.code;
}

class CurrencyLayout : public ::testing::TestWithParam<CurrencyCase> {};

}  // namespace

TEST_P(CurrencyLayout, PlacesSignAndSymbolByTheFormatCode) {
    const CurrencyCase& c = GetParam();
    const double value = c.negative ? -1234.5 : 1234.5;
    // Only the layout field matching the sign of the value is under test; the other one is left at
    // 0.
    const int positive = c.negative ? 0 : c.code;
    const int negative = c.negative ? c.code : 0;
    EXPECT_EQ(formatCurrency(value, currencySettings(positive, negative, QStringLiteral("zł"))),
              QString::fromUtf16(c.withSymbol));
    // With the symbol emptied a blank the layout puts beside it stays.
    EXPECT_EQ(formatCurrency(value, currencySettings(positive, negative, QString())),
              QString::fromUtf16(c.withoutSymbol));
}

// Positive codes run from 0 to 3 and negative codes from 0 to 15. Each row uses 1234.5, which also
// shows grouping and the padded second decimal.
INSTANTIATE_TEST_SUITE_P(
    Codes, CurrencyLayout,
    ::testing::Values(CurrencyCase{false, 0, u"zł1\u00A0234,50", u"1\u00A0234,50"},
                      CurrencyCase{false, 1, u"1\u00A0234,50zł", u"1\u00A0234,50"},
                      CurrencyCase{false, 2, u"zł 1\u00A0234,50", u" 1\u00A0234,50"},
                      CurrencyCase{false, 3, u"1\u00A0234,50 zł", u"1\u00A0234,50 "},
                      CurrencyCase{true, 0, u"(zł1\u00A0234,50)", u"(1\u00A0234,50)"},
                      CurrencyCase{true, 1, u"-zł1\u00A0234,50", u"-1\u00A0234,50"},
                      CurrencyCase{true, 2, u"zł-1\u00A0234,50", u"-1\u00A0234,50"},
                      CurrencyCase{true, 3, u"zł1\u00A0234,50-", u"1\u00A0234,50-"},
                      CurrencyCase{true, 4, u"(1\u00A0234,50zł)", u"(1\u00A0234,50)"},
                      CurrencyCase{true, 5, u"-1\u00A0234,50zł", u"-1\u00A0234,50"},
                      CurrencyCase{true, 6, u"1\u00A0234,50-zł", u"1\u00A0234,50-"},
                      CurrencyCase{true, 7, u"1\u00A0234,50zł-", u"1\u00A0234,50-"},
                      CurrencyCase{true, 8, u"-1\u00A0234,50 zł", u"-1\u00A0234,50 "},
                      CurrencyCase{true, 9, u"-zł 1\u00A0234,50", u"- 1\u00A0234,50"},
                      CurrencyCase{true, 10, u"1\u00A0234,50 zł-", u"1\u00A0234,50 -"},
                      CurrencyCase{true, 11, u"zł 1\u00A0234,50-", u" 1\u00A0234,50-"},
                      CurrencyCase{true, 12, u"zł -1\u00A0234,50", u" -1\u00A0234,50"},
                      CurrencyCase{true, 13, u"1\u00A0234,50- zł", u"1\u00A0234,50- "},
                      CurrencyCase{true, 14, u"(zł 1\u00A0234,50)", u"( 1\u00A0234,50)"},
                      CurrencyCase{true, 15, u"(1\u00A0234,50 zł)", u"(1\u00A0234,50 )"}));

// Out-of-range codes fall back to layout 0 of their sign: 4 for positive amounts, and 16 or -1 for
// negative ones.
TEST(CurrencyText, CodesOutsideTheirRangeCountAsZero) {
    EXPECT_EQ(formatCurrency(5.0, currencySettings(4, 0, QStringLiteral("$"))),
              QStringLiteral("$5,00"));
    EXPECT_EQ(formatCurrency(-5.0, currencySettings(0, 16, QStringLiteral("$"))),
              QStringLiteral("($5,00)"));
    EXPECT_EQ(formatCurrency(-5.0, currencySettings(0, -1, QStringLiteral("$"))),
              QStringLiteral("($5,00)"));
}

// A zero ThousandSeparator turns grouping off. 999999.999 checks that grouping happens after
// rounding, once the carry has added a seventh integer digit.
TEST(CurrencyText, GroupsIntegerDigitsByThreesOnlyWhenASeparatorIsSet) {
    FormatSettings fs = currencySettings(1, 1, QString());
    fs.DecimalSeparator = u'.';
    for (const auto& [value, grouped] : {std::pair{0.0, "0.00"},
                                         {999.0, "999.00"},
                                         {1000.0, "1 000.00"},
                                         {123456.0, "123 456.00"},
                                         {1234567.0, "1 234 567.00"},
                                         {-1234567.0, "-1 234 567.00"},
                                         {999999.999, "1 000 000.00"}}) {
        fs.ThousandSeparator = u' ';
        EXPECT_EQ(formatCurrency(value, fs), QString::fromLatin1(grouped)) << value;
        fs.ThousandSeparator = QChar(0);
        EXPECT_EQ(formatCurrency(value, fs), QString::fromLatin1(grouped).remove(u' ')) << value;
    }
}

// Layouts 3 and 8 with an empty symbol leave a trailing blank. 2.5 at 0 decimals rounds away to 3.
// A request for 40 decimals still stops at the 18 significant digits that formatFloatFixed keeps.
TEST(CurrencyText, TakesItsDecimalsFromTheSettings) {
    FormatSettings fs = currencySettings(3, 8, QString());
    fs.CurrencyDecimals = 0;
    EXPECT_EQ(formatCurrency(2.5, fs), QStringLiteral("3 "));
    fs.CurrencyDecimals = 4;
    EXPECT_EQ(formatCurrency(1.0 / 3.0, fs), QStringLiteral("0,3333 "));
    fs.CurrencyDecimals = 40;
    EXPECT_EQ(formatCurrency(0.1, fs), QStringLiteral("0,100000000000000006 "));
}

// The layout follows the rounded amount. -0.001 becomes 0,00 and takes positive layout 3, while
// -0.005 rounds away to -0,01 and takes negative layout 0.
TEST(CurrencyText, AnAmountThatRoundsToZeroTakesThePositiveLayout) {
    const FormatSettings fs = currencySettings(3, 0, QStringLiteral("zł"));
    EXPECT_EQ(formatCurrency(-0.001, fs), QStringLiteral("0,00 zł"));
    EXPECT_EQ(formatCurrency(-0.005, fs), QStringLiteral("(zł0,01)"));
}
