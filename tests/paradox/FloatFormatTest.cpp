/*
 * Checks platform::formatFloatGeneral at 15 significant digits against a table of value/text
 * pairs, one parameterised test per pair, and separately checks that the separator argument
 * replaces the point in both fixed and exponent forms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ParadoxTestSupport.h"
#include "platform/FloatFormat.h"

namespace {

struct FloatCase {
    double value;
    const char* text;
};

// Makes gtest label each instance by its expected text instead of printing the struct's bytes.
void PrintTo(const FloatCase& c, std::ostream* os) {
    *os << c.text;
}

class GeneralFloatFormat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(GeneralFloatFormat, FifteenSignificantDigits) {
    EXPECT_EQ(platform::formatFloatGeneral(GetParam().value, 15, u'.'),
              QString::fromLatin1(GetParam().text));
}

const FloatCase kCases[] = {
    {0.0, "0"},
    {-0.0, "0"},
    {0.5, "0.5"},
    {12.0, "12"},
    {1234.5, "1234.5"},
    {-2.25, "-2.25"},
    {0.0001, "0.0001"},
    {0.00001, "1E-5"},
    {-0.000123, "-0.000123"},
    {-0.0000123, "-1.23E-5"},
    {1.5e20, "1.5E20"},
    {1e15, "1E15"},
    {999999999999999.0, "999999999999999"},
    {9999999999999999.0, "1E16"},
    {0.1 + 0.2, "0.3"},
    {1.0 / 3.0, "0.333333333333333"},
    {2.0 / 3.0, "0.666666666666667"},
    {123456789012345678.0, "1.23456789012346E17"},
    {1e-300, "1E-300"},
    {19.68503937007874, "19.6850393700787"},
    {200.36, "200.36"},
    {-1.387, "-1.387"},
    {std::numeric_limits<double>::infinity(), "INF"},
    {-std::numeric_limits<double>::infinity(), "-INF"},
    {std::nan(""), "NAN"},
};

INSTANTIATE_TEST_SUITE_P(Values, GeneralFloatFormat, ::testing::ValuesIn(kCases));

TEST(GeneralFloatFormatSeparator, UsesTheGivenDecimalSeparator) {
    EXPECT_EQ(platform::formatFloatGeneral(-1234.5, 15, u','), QStringLiteral("-1234,5"));
    EXPECT_EQ(platform::formatFloatGeneral(2.5e-7, 15, u','), QStringLiteral("2,5E-7"));
}

}  // namespace
