/*
 * Table-driven tests for small text helpers: trimming and blank checks, ASCII-only
 * case-insensitive comparison, hex detection and left-filling of integers. Each helper gets a row
 * struct with a label, a TestWithParam fixture and one INSTANTIATE_TEST_SUITE_P, with
 * support::rowName passed as gtest's name generator. The rows sit on the boundaries: control codes
 * against Unicode spaces, ASCII letters against other cased characters, and how a sign or a
 * multi-character fill counts toward the width.
 */
#include <gtest/gtest.h>

#include <QString>
#include <climits>

#include "support/RowNames.h"
#include "utils/DYXUtils.h"
#include "utils/Strings.h"

namespace {

using support::PrintTo;

struct TrimCase {
    const char* label;
    QString text;
    QString trimmed;
};

class TrimBlanks : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimBlanks, RemovesCodesUpTo32AtBothEndsOnly) {
    EXPECT_EQ(utils::strings::trimBlanks(GetParam().text), GetParam().trimmed);
    // isBlank must agree with trimming: true exactly when nothing is left.
    EXPECT_EQ(utils::strings::isBlank(GetParam().text), GetParam().trimmed.isEmpty());
}

// Codes 0 to 32 go at either end, so NUL and 0x1F are trimmed like tab, CR and LF; 0x7F, the
// no-break space and the ideographic space are above 32 and stay, though Unicode treats the spaces
// as blanks; inner blanks are never touched.
INSTANTIATE_TEST_SUITE_P(
    Texts, TrimBlanks,
    ::testing::Values(
        TrimCase{"empty", QString(), QString()},
        TrimCase{"nothing_to_trim", QStringLiteral("a"), QStringLiteral("a")},
        TrimCase{"controls_and_blanks", QStringLiteral(" \t\r\n/data/ \x01"),
                 QStringLiteral("/data/")},
        TrimCase{"inner_blanks_stay", QStringLiteral("  a \t b  "), QStringLiteral("a \t b")},
        TrimCase{"only_blanks", QStringLiteral("   "), QString()},
        TrimCase{"nul_and_unit_separator", QString(QChar(u'\0')) + QStringLiteral("x\x1f"),
                 QStringLiteral("x")},
        TrimCase{"delete_is_no_blank", QStringLiteral("\x7f"), QStringLiteral("\x7f")},
        TrimCase{"no_break_space_stays", QStringLiteral("\u00a0x\u00a0"),
                 QStringLiteral("\u00a0x\u00a0")},
        TrimCase{"ideographic_space_stays", QStringLiteral("\u3000"), QStringLiteral("\u3000")}),
    support::rowName);

struct CaseCompareCase {
    const char* label;
    QString a;
    QString b;
    bool equal;
};

class AsciiEqualsIgnoreCase : public ::testing::TestWithParam<CaseCompareCase> {};

TEST_P(AsciiEqualsIgnoreCase, FoldsOnlyAsciiLetters) {
    EXPECT_EQ(utils::strings::asciiEqualsIgnoreCase(GetParam().a, GetParam().b), GetParam().equal);
    // Both argument orders are checked, so the comparison must be symmetric.
    EXPECT_EQ(utils::strings::asciiEqualsIgnoreCase(GetParam().b, GetParam().a), GetParam().equal);
}

// '[' and '@' differ from '{' and '`' by the same 0x20 bit that separates upper and lower case
// ASCII letters, so they show folding is limited to A to Z; Polish letters, the Kelvin sign and
// dotted capital I, which Unicode folds to k and i, must stay distinct.
INSTANTIATE_TEST_SUITE_P(
    Pairs, AsciiEqualsIgnoreCase,
    ::testing::Values(
        CaseCompareCase{"both_empty", QString(), QString(), true},
        CaseCompareCase{"upper_and_lower", QStringLiteral("FIRMY.DB"), QStringLiteral("firmy.db"),
                        true},
        CaseCompareCase{"mixed", QStringLiteral("FiRmY"), QStringLiteral("fIrMy"), true},
        CaseCompareCase{"first_and_last_letters", QStringLiteral("AZ"), QStringLiteral("az"), true},
        CaseCompareCase{"different_letters", QStringLiteral("firmy"), QStringLiteral("firma"),
                        false},
        CaseCompareCase{"prefix", QStringLiteral("firmy.db"), QStringLiteral("firmy.d"), false},
        CaseCompareCase{"brackets_are_no_letters", QStringLiteral("[@"), QStringLiteral("{`"),
                        false},
        CaseCompareCase{"polish_letters_not_folded", QStringLiteral("Ż"), QStringLiteral("ż"),
                        false},
        CaseCompareCase{"kelvin_sign_is_no_k", QStringLiteral("\u212a"), QStringLiteral("k"),
                        false},
        CaseCompareCase{"dotted_capital_i_is_no_i", QStringLiteral("\u0130"), QStringLiteral("i"),
                        false}),
    support::rowName);

struct HexCase {
    const char* label;
    QString text;
    bool hex;
};

class IsHex : public ::testing::TestWithParam<HexCase> {};

TEST_P(IsHex, AcceptsHexDigitsAndColourMarksOnly) {
    EXPECT_EQ(TDYXUtils::isHex(GetParam().text), GetParam().hex);
}

// '#' and '$' are accepted anywhere and repeated, not only as a prefix, while 'x', 'G', a blank
// and non-ASCII digits such as fullwidth or Arabic-Indic ones are rejected; an empty text is not
// hex.
INSTANTIATE_TEST_SUITE_P(
    Texts, IsHex,
    ::testing::Values(HexCase{"empty", QString(), false},
                      HexCase{"mixed_case_with_hash", QStringLiteral("#1a2B"), true},
                      HexCase{"dollar", QStringLiteral("$FF"), true},
                      HexCase{"marks_anywhere_and_repeated", QStringLiteral("1#$#f$"), true},
                      HexCase{"every_digit", QStringLiteral("0123456789abcdefABCDEF"), true},
                      HexCase{"letter_x", QStringLiteral("0x1F"), false},
                      HexCase{"letter_g", QStringLiteral("FG"), false},
                      HexCase{"blank", QStringLiteral("F F"), false},
                      HexCase{"fullwidth_digit", QStringLiteral("\uff11"), false},
                      HexCase{"arabic_indic_digit", QStringLiteral("\u0661"), false}),
    support::rowName);

struct FillCase {
    const char* label;
    int value;
    int width;
    QString fill;
    QString text;
};

class IntToStrFill : public ::testing::TestWithParam<FillCase> {};

// The whole fill is prepended while the text is shorter than width, so it can overshoot: 7 with
// width 4 and fill "ab" goes "7", "ab7" (3 chars), "abab7" (5 chars).
TEST_P(IntToStrFill, PutsTheWholeFillInFrontWhileTooShort) {
    const FillCase& c = GetParam();
    EXPECT_EQ(TDYXUtils::IntToStrFill(c.value, c.width, c.fill), c.text);
}

// The sign counts toward the width, so -5 at width 4 gets two zeros; INT_MIN prints as 11
// characters and gets one zero at width 12; "42" with "xyz" grows 2, 5, 8, 11 and stops at width
// 10; an empty fill or a negative width leaves the number as it is.
INSTANTIATE_TEST_SUITE_P(
    Numbers, IntToStrFill,
    ::testing::Values(
        FillCase{"zero_filled", 7, 3, QStringLiteral("0"), QStringLiteral("007")},
        FillCase{"already_long_enough", 1234, 3, QStringLiteral("0"), QStringLiteral("1234")},
        FillCase{"exact_width", 123, 3, QStringLiteral("0"), QStringLiteral("123")},
        FillCase{"long_fill_overshoots", 7, 4, QStringLiteral("ab"), QStringLiteral("abab7")},
        FillCase{"sign_gets_no_place", -5, 4, QStringLiteral("0"), QStringLiteral("00-5")},
        FillCase{"negative_width", 5, -3, QStringLiteral("0"), QStringLiteral("5")},
        FillCase{"empty_fill_adds_nothing", 7, 5, QString(), QStringLiteral("7")},
        FillCase{"lowest_value", INT_MIN, 12, QStringLiteral("0"), QStringLiteral("0-2147483648")},
        FillCase{"wide_fill", 42, 10, QStringLiteral("xyz"), QStringLiteral("xyzxyzxyz42")}),
    support::rowName);

}  // namespace
