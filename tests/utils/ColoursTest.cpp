/*
 * Tests colour parsing, colour names, channel splitting, brightness steps and colour text from
 * TDYXUtils and utils::colours. StrToColor cases run as a parameterized suite under a Polish user
 * locale; each one gives either the expected TAlphaColor or an EConvertError, from StrToColor and
 * StrToColorOld alike. StrToColorOld must give the same value with its high byte cleared. Other
 * tests check every colour name in both case forms, round trips between colours and channels in
 * the three-channel TColor and four-channel TAlphaColor layouts, clamped steps, and the "#rrggbb"
 * text.
 */
#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <climits>
#include <optional>
#include <ostream>
#include <set>
#include <utility>

#include "platform/Exception.h"
#include "platform/UserLocale.h"
#include "utils/Colours.h"
#include "utils/DYXUtils.h"

namespace {

// One parser input; an empty colour means the text must raise.
struct NotationCase {
    const char* label;
    QString text;
    std::optional<TAlphaColor> colour;  // empty: raises
};

void PrintTo(const NotationCase& c, std::ostream* os) {
    *os << c.label << " \"" << c.text.toStdString() << '"';
}

class StrToColor : public ::testing::TestWithParam<NotationCase> {
  protected:
    // Lower-casing follows the user's locale; Polish keeps A-Z as in English.
    platform::UserLocaleOverride locale_{QLocale(QLocale::Polish, QLocale::Poland)};
};

TEST_P(StrToColor, ReadsTheNotationsInTheirOrder) {
    const NotationCase& c = GetParam();
    // Both parsers must reject the same texts.
    if (!c.colour) {
        EXPECT_THROW(TDYXUtils::StrToColor(c.text), platform::EConvertError);
        EXPECT_THROW(TDYXUtils::StrToColorOld(c.text), platform::EConvertError);
        return;
    }
    EXPECT_EQ(TDYXUtils::StrToColor(c.text), *c.colour);
    // StrToColorOld keeps only the low 24 bits of what StrToColor gives; for example, "#80FF0000"
    // gives 0x80FF0000 and the old form 0xFF0000.
    EXPECT_EQ(TDYXUtils::StrToColorOld(c.text), static_cast<TColor>(*c.colour & 0xFFFFFF));
}

// Read together, the cases show the order of the notations. Orange comes first, alone or after cl,
// and only as the whole text. Next come # or $ with eight hex digits as ARGB, and with six as a
// TColor whose first pair lands in the low byte. Six bare digits are opaque ARGB, other text is a
// number cut to its low 32 bits, and last come names, bare or after "cla". Empty text gives
// 0xFF0000FF. Values equal to 0x23F1C53E raise unless they are written as eight marked digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, StrToColor,
    ::testing::Values(
        NotationCase{"empty", "", 0xFF0000FF}, NotationCase{"orange", "Orange", 0xFFFFB900},
        NotationCase{"orange", "clORANGE", 0xFFFFB900},
        NotationCase{"orange_needs_the_whole_text", "orange ", std::nullopt},
        NotationCase{"alpha_and_rgb", "#FFFF0000", 0xFFFF0000},
        NotationCase{"alpha_and_rgb", "#80FF0000", 0x80FF0000},
        NotationCase{"alpha_and_rgb", "$80ff0000", 0x80FF0000},
        NotationCase{"alpha_and_rgb_the_marker_value", "$23F1C53E", 0x23F1C53E},
        NotationCase{"marked_rgb_is_a_tcolor", "#FF0000", 0x000000FF},
        NotationCase{"marked_rgb_is_a_tcolor", "#FF8000", 0x000080FF},
        NotationCase{"marked_rgb_is_a_tcolor", "$102030", 0x00302010},
        NotationCase{"six_digits_are_opaque_argb", "FF0000", 0xFFFF0000},
        NotationCase{"six_digits_are_opaque_argb", "ff8000", 0xFFFF8000},
        NotationCase{"six_decimal_digits_are_hexadecimal", "123456", 0xFF123456},
        NotationCase{"number", "16711680", 0x00FF0000},
        NotationCase{"number_low_32_bits", "$1020304050", 0x20304050},
        NotationCase{"number_negative", "-1", 0xFFFFFFFF},
        NotationCase{"number_blanks_and_sign", "  +42", 42},
        NotationCase{"number_hex_prefixes", "0x10", 16},
        NotationCase{"number_hex_prefixes", "X10", 16},
        NotationCase{"number_seven_digits", "1234567", 1234567},
        NotationCase{"number_four_hex_digits", "$abcd", 0xABCD},
        NotationCase{"number_eight_hex_digits", "$FF00FF00", 0xFF00FF00},
        NotationCase{"number_equal_to_the_marker", "603047230", std::nullopt},
        NotationCase{"number_with_the_marker_low_bits", "$1023F1C53E", std::nullopt},
        NotationCase{"number_beyond_64_bits", "99999999999999999999", std::nullopt},
        NotationCase{"name", "red", 0x000000FF}, NotationCase{"name", "claRed", 0x000000FF},
        NotationCase{"name", "clared", 0x000000FF}, NotationCase{"name", "BtnFace", 0xFF00000F},
        NotationCase{"name", "clabtnface", 0xFF00000F}, NotationCase{"name", "none", 0x1FFFFFFF},
        NotationCase{"name", "Default", 0x20000000}, NotationCase{"name", "3ddkshadow", 0xFF000015},
        NotationCase{"name", "aqua", 0x00FFFF00},
        NotationCase{"name_after_cla_and_a", "claAqua", 0x00FFFF00},
        NotationCase{"name_cl_is_taken_twice", "clRed", std::nullopt},
        NotationCase{"name_cl_is_taken_twice", "clBtnFace", std::nullopt},
        NotationCase{"name_cla_is_cut", "clAqua", std::nullopt},
        NotationCase{"name_unknown", "pomarańczowy", std::nullopt},
        NotationCase{"name_unknown", "cla", std::nullopt},
        NotationCase{"name_unknown", " ", std::nullopt},
        NotationCase{"name_unknown", "#12345678A", std::nullopt},
        NotationCase{"hex_with_marker_inside", "#12345", std::nullopt},
        NotationCase{"hex_with_marker_inside", "$abcde", std::nullopt},
        NotationCase{"hex_with_marker_inside", "##FF00", std::nullopt},
        NotationCase{"hex_with_marker_inside", "#FF#000", std::nullopt},
        NotationCase{"hex_with_marker_inside", "#FF00$000", std::nullopt},
        NotationCase{"hex_with_marker_inside", "$$FF0000", std::nullopt},
        NotationCase{"not_hex", "#GG0000", std::nullopt}),
    [](const auto& info) { return std::to_string(info.index) + "_" + info.param.label; });

}  // namespace

// Bare six digits are already 0xFF plus the digits in StrToColor, so clearing the high byte leaves
// them as written, while "#FF8000" was swapped to 0x0080FF.
TEST(StrToColorOld, ClearsTheHighByteSoSixDigitsSwapRedAndBlue) {
    EXPECT_EQ(TDYXUtils::StrToColorOld(QString()), 0x0000FF);
    EXPECT_EQ(TDYXUtils::StrToColorOld(QStringLiteral("#FF8000")), 0x0080FF);
    EXPECT_EQ(TDYXUtils::StrToColorOld(QStringLiteral("FF8000")), 0xFF8000);
    EXPECT_EQ(TDYXUtils::StrToColorOld(QStringLiteral("BtnFace")), 0x00000F);
}

TEST(ColourNames, AllFiftyTwoNamesWithTheirValues) {
    const std::pair<const char*, std::uint32_t> names[] = {
        {"clBlack", 0x000000},
        {"clMaroon", 0x000080},
        {"clGreen", 0x008000},
        {"clOlive", 0x008080},
        {"clNavy", 0x800000},
        {"clPurple", 0x800080},
        {"clTeal", 0x808000},
        {"clGray", 0x808080},
        {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},
        {"clLime", 0x00FF00},
        {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},
        {"clFuchsia", 0xFF00FF},
        {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0},
        {"clSkyBlue", 0xF0CAA6},
        {"clCream", 0xF0FBFF},
        {"clMedGray", 0xA4A0A0},
        {"clNone", 0x1FFFFFFF},
        {"clDefault", 0x20000000},
        {"clScrollBar", 0xFF000000},
        {"clBackground", 0xFF000001},
        {"clActiveCaption", 0xFF000002},
        {"clInactiveCaption", 0xFF000003},
        {"clMenu", 0xFF000004},
        {"clWindow", 0xFF000005},
        {"clWindowFrame", 0xFF000006},
        {"clMenuText", 0xFF000007},
        {"clWindowText", 0xFF000008},
        {"clCaptionText", 0xFF000009},
        {"clActiveBorder", 0xFF00000A},
        {"clInactiveBorder", 0xFF00000B},
        {"clAppWorkSpace", 0xFF00000C},
        {"clHighlight", 0xFF00000D},
        {"clHighlightText", 0xFF00000E},
        {"clBtnFace", 0xFF00000F},
        {"clBtnShadow", 0xFF000010},
        {"clGrayText", 0xFF000011},
        {"clBtnText", 0xFF000012},
        {"clInactiveCaptionText", 0xFF000013},
        {"clBtnHighlight", 0xFF000014},
        {"cl3DDkShadow", 0xFF000015},
        {"cl3DLight", 0xFF000016},
        {"clInfoText", 0xFF000017},
        {"clInfoBk", 0xFF000018},
        {"clHotLight", 0xFF00001A},
        {"clGradientActiveCaption", 0xFF00001B},
        {"clGradientInactiveCaption", 0xFF00001C},
        {"clMenuHighlight", 0xFF00001D},
        {"clMenuBar", 0xFF00001E},
    };
    // Names are stored in lower case, so a count of 52 proves that the entries differ even when
    // case is ignored.
    std::set<QString> seen;
    for (const auto& [name, value] : names) {
        const QString full = QString::fromLatin1(name);
        SCOPED_TRACE(name);
        seen.insert(full.toLower());
        // colorByName takes the full "cl" name in any case, while StrToColor takes the name
        // without "cl", or with "cla" before an upper-cased name.
        EXPECT_EQ(utils::colours::colorByName(full), static_cast<TColor>(value));
        EXPECT_EQ(utils::colours::colorByName(full.toUpper()), static_cast<TColor>(value));
        EXPECT_EQ(TDYXUtils::StrToColor(full.mid(2)), value);
        EXPECT_EQ(TDYXUtils::StrToColor(QStringLiteral("cla") + full.mid(2).toUpper()), value);
    }
    EXPECT_EQ(seen.size(), 52u);
    // An unknown name, the bare prefix and a trailing blank all give a false result.
    EXPECT_FALSE(utils::colours::colorByName(u"clOrange"));
    EXPECT_FALSE(utils::colours::colorByName(u"cl"));
    EXPECT_FALSE(utils::colours::colorByName(u"clBlack "));
    // Only A-Z fold: a dotless ı is no i.
    EXPECT_FALSE(utils::colours::colorByName(u"clınfobk"));
}

TEST(ColourChannels, SplitAndBuildBothLayouts) {
    std::uint8_t a = 0;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    // TColor keeps red in the low byte: 0x00332211 splits into r 0x11, g 0x22 and b 0x33.
    TDYXUtils::ColorToRGB(TColor{0x00332211}, r, g, b);
    EXPECT_EQ((std::array{r, g, b}), (std::array<std::uint8_t, 3>{0x11, 0x22, 0x33}));
    TDYXUtils::ColorToRGB(static_cast<TColor>(0xFF00000F), r, g, b);
    // The three-channel split reads only the low three bytes, so the system colour's index 0x0F
    // lands in red.
    EXPECT_EQ((std::array{r, g, b}), (std::array<std::uint8_t, 3>{0x0F, 0, 0}));
    // TAlphaColor is laid out as A, R, G, B from the high byte down.
    TDYXUtils::ColorToRGB(TAlphaColor{0x80112233}, a, r, g, b);
    EXPECT_EQ((std::array{a, r, g, b}), (std::array<std::uint8_t, 4>{0x80, 0x11, 0x22, 0x33}));

    EXPECT_EQ(TDYXUtils::RGBToColor(0x11, 0x22, 0x33), 0x00332211);
    EXPECT_EQ(TDYXUtils::RGBToColor(0xFF, 0xFF, 0xFF), 0x00FFFFFF);
    EXPECT_EQ(TDYXUtils::RGBToColor(0x80, 0x11, 0x22, 0x33), 0x80112233u);
    EXPECT_EQ(TDYXUtils::RGBToColor(0xFF, 0xFF, 0xFF, 0xFF), 0xFFFFFFFFu);

    // Round trips through the four-channel form keep all 32 bits, while the three-channel form
    // drops the high byte.
    for (const TAlphaColor c : {0u, 0x01020304u, 0xFEDCBA98u, 0xFFFFFFFFu}) {
        TDYXUtils::ColorToRGB(c, a, r, g, b);
        EXPECT_EQ(TDYXUtils::RGBToColor(a, r, g, b), c);
        TDYXUtils::ColorToRGB(static_cast<TColor>(c), r, g, b);
        EXPECT_EQ(TDYXUtils::RGBToColor(r, g, b), static_cast<TColor>(c & 0xFFFFFF));
    }
}

TEST(ColourSteps, ClampEachChannel) {
    // Each channel gets the step added and is clamped to 0..255: 0xF0 + 0x20 = 0x110 becomes 0xFF,
    // and 0x10 - 0x20 becomes 0.
    EXPECT_EQ(TDYXUtils::ChangeColor(0x00102030, 0x20), 0x00304050);
    EXPECT_EQ(TDYXUtils::ChangeColor(0x00F0F0F0, 0x20), 0x00FFFFFF);
    EXPECT_EQ(TDYXUtils::ChangeColor(0x00102030, -0x20), 0x00000010);
    // Even a zero step clears the high byte.
    EXPECT_EQ(TDYXUtils::ChangeColor(0x01102030, 0), 0x00102030);
    // INT_MAX and INT_MIN steps still clamp each channel without wrapping.
    EXPECT_EQ(TDYXUtils::ChangeColor(0x00102030, INT_MAX), 0x00FFFFFF);
    EXPECT_EQ(TDYXUtils::ChangeColor(0x00102030, INT_MIN), 0);
    const auto btnFace = static_cast<TColor>(0xFF00000F);
    // Negative TColors, such as system colours and -1, come back unchanged.
    EXPECT_EQ(TDYXUtils::ChangeColor(btnFace, 10), btnFace);
    EXPECT_EQ(TDYXUtils::ChangeColor(-1, -10), -1);
    // clNone is not negative, so it is stepped as the RGB colour it looks like.
    EXPECT_EQ(TDYXUtils::ChangeColor(utils::colours::clNone, -1), 0x00FEFEFE);

    // ChangeAlphaColor steps red, green and blue the same way and keeps alpha: 0x80 stays, while
    // 0x10 - 0x20 clamps to 0.
    EXPECT_EQ(TDYXUtils::ChangeAlphaColor(0x80102030, -0x20), 0x80000010u);
    EXPECT_EQ(TDYXUtils::ChangeAlphaColor(0x00F0F0F0, 0x20), 0x00FFFFFFu);
    EXPECT_EQ(TDYXUtils::ChangeAlphaColor(0xFF123456, INT_MIN), 0xFF000000u);
    EXPECT_EQ(TDYXUtils::ChangeAlphaColor(0x7F123456, INT_MAX), 0x7FFFFFFFu);

    // ChangeAlpha puts the given value in place of the alpha byte and keeps the rest.
    EXPECT_EQ(TDYXUtils::ChangeAlpha(0xFF102030, 0x40), 0x40102030u);
    EXPECT_EQ(TDYXUtils::ChangeAlpha(0x00102030, 0xFF), 0xFF102030u);
}

TEST(ColourText, HashAndSixLowerCaseDigits) {
    // Prints the low 24 bits as six lower-case hex digits in the order written and drops the high
    // byte.
    EXPECT_EQ(TDYXUtils::ColorToRGBColor(0x00ABCDEF), QStringLiteral("#abcdef"));
    EXPECT_EQ(TDYXUtils::ColorToRGBColor(0xFF1A2B3C), QStringLiteral("#1a2b3c"));
    EXPECT_EQ(TDYXUtils::ColorToRGBColor(0), QStringLiteral("#000000"));
    EXPECT_EQ(TDYXUtils::ColorToRGBColor(0x80000102), QStringLiteral("#000102"));
    // Read back without the "#", six bare digits make an opaque ARGB colour, so alpha 0x80 comes
    // back as 0xFF.
    EXPECT_EQ(TDYXUtils::StrToColor(TDYXUtils::ColorToRGBColor(0x80FF8000).mid(1)), 0xFFFF8000u);
}
