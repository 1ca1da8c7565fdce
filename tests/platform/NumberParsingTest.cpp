/*
 * Checks parseFloat, parseInt32 and parseInt64 against tables of accepted and rejected texts, and
 * against round trips of many random values. Float parsing takes either an explicit separator or
 * the DecimalSeparator of a FormatSettings. Integer parsing takes decimal text, or hex after $, x,
 * X, 0x or 0X. An integer outside the target range and a float too large to be finite are
 * rejected, not clamped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "platform/NumberParsing.h"

using platform::parseFloat;
using platform::parseInt32;
using platform::parseInt64;

namespace {

// An empty value means the text must be rejected.
struct FloatCase {
    const char16_t* text;
    char16_t separator;
    std::optional<double> value;
};

void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << '"' << QString::fromUtf16(c.text).toStdString() << "\" with '"
        << QString(QChar(c.separator)).toStdString() << '\'';
}

class FloatParser : public ::testing::TestWithParam<FloatCase> {};

}  // namespace

// EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign bit is compared separately; this is what
// checks that -0 and -1e-400 keep their sign.
TEST_P(FloatParser, AcceptsExactlyTheRuntimeForm) {
    const FloatCase& c = GetParam();
    const auto value = parseFloat(c.text, QChar(c.separator));
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
        EXPECT_EQ(*value, *c.value);
        EXPECT_EQ(std::signbit(*value), std::signbit(*c.value));
    }
}

// Only ASCII spaces are trimmed; tab and no-break space are rejected. Underflow yields a signed
// zero, and a zero mantissa may carry any exponent. Overflow is rejected, and so are the NAN and
// INF texts that formatFloatFixed writes.
INSTANTIATE_TEST_SUITE_P(
    Texts, FloatParser,
    ::testing::Values(
        FloatCase{u"12.5", u'.', 12.5}, FloatCase{u"12,5", u',', 12.5},
        FloatCase{u"  -12.5  ", u'.', -12.5}, FloatCase{u"+7", u'.', 7.0},
        FloatCase{u".5", u'.', 0.5}, FloatCase{u"5.", u'.', 5.0}, FloatCase{u"-0", u'.', -0.0},
        FloatCase{u"1e3", u'.', 1000.0}, FloatCase{u"1E+3", u'.', 1000.0},
        FloatCase{u"2.5e-3", u'.', 0.0025}, FloatCase{u"007", u'.', 7.0},
        FloatCase{u"0.1", u'.', 0.1}, FloatCase{u"2.345", u'.', 2.345},
        FloatCase{u"1e-400", u'.', 0.0}, FloatCase{u"-1e-400", u'.', -0.0},
        FloatCase{u"0.000e999999999999999", u'.', 0.0},
        FloatCase{u"1.7976931348623157e308", u'.', std::numeric_limits<double>::max()},
        // Not of the form.
        FloatCase{u"", u'.', std::nullopt}, FloatCase{u"   ", u'.', std::nullopt},
        FloatCase{u".", u'.', std::nullopt}, FloatCase{u"-", u'.', std::nullopt},
        FloatCase{u"12,5", u'.', std::nullopt}, FloatCase{u"12.5", u',', std::nullopt},
        FloatCase{u"1.234,56", u',', std::nullopt}, FloatCase{u"1,234.56", u'.', std::nullopt},
        FloatCase{u"1.2.3", u'.', std::nullopt}, FloatCase{u"1 000", u'.', std::nullopt},
        FloatCase{u"- 1", u'.', std::nullopt}, FloatCase{u"--1", u'.', std::nullopt},
        FloatCase{u"+-1", u'.', std::nullopt}, FloatCase{u"1e", u'.', std::nullopt},
        FloatCase{u"1e+", u'.', std::nullopt}, FloatCase{u"e5", u'.', std::nullopt},
        FloatCase{u"1e5.5", u'.', std::nullopt}, FloatCase{u"12 zł", u'.', std::nullopt},
        FloatCase{u"\t12", u'.', std::nullopt}, FloatCase{u"12\u00A0", u'.', std::nullopt},
        FloatCase{u"\u0661\u0662", u'.', std::nullopt}, FloatCase{u"0x10", u'.', std::nullopt},
        FloatCase{u"NAN", u'.', std::nullopt}, FloatCase{u"INF", u'.', std::nullopt},
        FloatCase{u"1e400", u'.', std::nullopt}, FloatCase{u"-1e400", u'.', std::nullopt},
        FloatCase{u"1e999999999999999999", u'.', std::nullopt},
        FloatCase{u"1.8e308", u'.', std::nullopt}));

// Random bit patterns cover normal, subnormal and signed-zero doubles; infinities and NaNs are
// skipped because the parser refuses them. Seventeen significant digits identify every double, so
// each text must read back to the value it was written from.
TEST(FloatParserValues, ReadsBackEveryDoubleWrittenWith17Digits) {
    std::mt19937_64 random(42);
    std::uniform_int_distribution<std::uint64_t> bits;
    for (int n = 0; n < 20000; ++n) {
        double x = 0;
        const std::uint64_t b = bits(random);
        std::memcpy(&x, &b, sizeof x);
        if (!std::isfinite(x)) {
            continue;
        }
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", x);
        const auto parsed = parseFloat(QString::fromLatin1(buf), u'.');
        ASSERT_TRUE(parsed) << buf;
        EXPECT_EQ(*parsed, x) << buf;
    }
}

// The first text is the exact midpoint between 1 and the next double. Ties go to the even
// significand, which here is 1. One more non-zero digit puts the text above the midpoint. The 400
// leading zeros check that long text is read without a digit limit.
TEST(FloatParserValues, RoundsLongDecimalsCorrectly) {
    // Halfway between 1 and the next double, and a hair above it.
    EXPECT_EQ(*parseFloat(u"1.00000000000000011102230246251565404236316680908203125", u'.'), 1.0);
    EXPECT_EQ(*parseFloat(u"1.000000000000000111022302462515654042363166809082031251", u'.'),
              std::nextafter(1.0, 2.0));
    EXPECT_EQ(*parseFloat(QString(400, u'0') + QStringLiteral(".25"), u'.'), 0.25);
}

// The FormatSettings overload uses the record's DecimalSeparator, so once that is a comma a point
// is refused.
TEST(FloatParserValues, ReadsTheDecimalSeparatorOfTheSettings) {
    platform::FormatSettings fs;
    fs.DecimalSeparator = u',';
    EXPECT_EQ(parseFloat(u"3,25", fs), 3.25);
    EXPECT_FALSE(parseFloat(u"3.25", fs));
}

namespace {

struct IntCase {
    const char16_t* text;
    std::optional<std::int32_t> value;
};

void PrintTo(const IntCase& c, std::ostream* os) {
    *os << '"' << QString::fromUtf16(c.text).toStdString() << '"';
}

class IntParser : public ::testing::TestWithParam<IntCase> {};

}  // namespace

// Every accepted 32-bit case must give the same value through parseInt64.
TEST_P(IntParser, AcceptsDecimalAndThreeHexPrefixes) {
    EXPECT_EQ(parseInt32(GetParam().text), GetParam().value);
    if (GetParam().value) {
        EXPECT_EQ(parseInt64(GetParam().text), GetParam().value);
    }
}

// The sign comes before the hex prefix, never after it. Leading spaces are allowed, trailing ones
// are not. The range is checked on the signed value, so -$80000000 is accepted, while $80000000
// and $FFFFFFFF are not read as two's-complement patterns. Leading zeros do not count against the
// range. Non-ASCII digits are rejected.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntParser,
    ::testing::Values(
        IntCase{u"0", 0}, IntCase{u"-0", 0}, IntCase{u"+7", 7}, IntCase{u"0042", 42},
        IntCase{u"  12", 12}, IntCase{u"2147483647", 2147483647},
        IntCase{u"-2147483648", std::numeric_limits<std::int32_t>::min()}, IntCase{u"$1F", 31},
        IntCase{u"$1f", 31}, IntCase{u"x1F", 31}, IntCase{u"X1f", 31}, IntCase{u"0x1F", 31},
        IntCase{u"0X1f", 31}, IntCase{u"-$10", -16}, IntCase{u"-0x10", -16}, IntCase{u"+x10", 16},
        IntCase{u"$7FFFFFFF", 2147483647},
        IntCase{u"-$80000000", std::numeric_limits<std::int32_t>::min()},
        IntCase{u"$000000000000001", 1}, IntCase{u"00000000000000000000012", 12},
        // Out of range.
        IntCase{u"2147483648", std::nullopt}, IntCase{u"-2147483649", std::nullopt},
        IntCase{u"$80000000", std::nullopt}, IntCase{u"$FFFFFFFF", std::nullopt},
        IntCase{u"99999999999999999999999", std::nullopt},
        IntCase{u"-$FFFFFFFFFFFFFFFFFFFF", std::nullopt},
        // Malformed.
        IntCase{u"", std::nullopt}, IntCase{u" ", std::nullopt}, IntCase{u"-", std::nullopt},
        IntCase{u"$", std::nullopt}, IntCase{u"x", std::nullopt}, IntCase{u"0x", std::nullopt},
        IntCase{u"12a", std::nullopt}, IntCase{u"12 ", std::nullopt},
        IntCase{u"1 234", std::nullopt}, IntCase{u"12.5", std::nullopt},
        IntCase{u"1e3", std::nullopt}, IntCase{u"--1", std::nullopt}, IntCase{u"+-1", std::nullopt},
        IntCase{u"$-1", std::nullopt}, IntCase{u"0x-1", std::nullopt},
        IntCase{u"$$1", std::nullopt}, IntCase{u"#1F", std::nullopt}, IntCase{u"1F", std::nullopt},
        IntCase{u"$G", std::nullopt}, IntCase{u"\u0661\u0662", std::nullopt},
        IntCase{u"\uFF11", std::nullopt}, IntCase{u"\t1", std::nullopt}));

// The same rules at 64 bits: texts just past the 32-bit range now parse, and the limits move to
// the int64 minimum and maximum.
TEST(Int64Parser, TakesTheWholeSixtyFourBitRange) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    const std::vector<std::pair<const char16_t*, std::optional<std::int64_t>>> cases{
        {u"2147483648", 2147483648LL},
        {u"-2147483649", -2147483649LL},
        {u"$FFFFFFFF", 0xFFFFFFFFLL},
        {u"$1020304050", 0x1020304050LL},
        {u"  -x1020304050", -0x1020304050LL},
        {u"9223372036854775807", kMax},
        {u"-9223372036854775808", kMin},
        {u"$7FFFFFFFFFFFFFFF", kMax},
        {u"-0x8000000000000000", kMin},
        {u"0000000000000000000000009223372036854775807", kMax},
        {u"9223372036854775808", std::nullopt},
        {u"-9223372036854775809", std::nullopt},
        {u"$8000000000000000", std::nullopt},
        {u"$FFFFFFFFFFFFFFFF", std::nullopt},
        {u"$10000000000000000", std::nullopt},
        {u"99999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"$", std::nullopt},
        {u"12 ", std::nullopt},
        {u"#1F", std::nullopt}};
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(parseInt64(text), value) << QString::fromUtf16(text).toStdString();
    }
}

TEST(IntParserValues, ReadsBackDecimalAndHexTextsOfEdgesAndRandomValues) {
    std::vector<std::int32_t> values{0,
                                     1,
                                     -1,
                                     std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max() - 1,
                                     std::numeric_limits<std::int32_t>::min() + 1};
    std::mt19937 random(3);
    std::uniform_int_distribution<std::int32_t> any(std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max());
    for (int n = 0; n < 10000; ++n) {
        values.push_back(any(random));
    }
    for (const std::int32_t v : values) {
        EXPECT_EQ(parseInt32(QString::number(v)), v);
        const QString sign = v < 0 ? QStringLiteral("-") : QString();
        // The magnitude is taken in 64 bits because the int32 minimum has no positive int32
        // counterpart. Its hex is 80000000, with the sign placed in front.
        const QString hex = QString::number(std::abs(static_cast<std::int64_t>(v)), 16);
        // Each of the five prefixes is tried with both lower-case and upper-case hex digits.
        for (const char16_t* prefix : {u"$", u"x", u"0x", u"0X", u"X"}) {
            EXPECT_EQ(parseInt32(sign + QString::fromUtf16(prefix) + hex), v);
            EXPECT_EQ(parseInt32(sign + QString::fromUtf16(prefix) + hex.toUpper()), v);
        }
    }
}
