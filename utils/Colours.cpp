/*
 * Converts between the 0x00BBGGRR and 0xAARRGGBB layouts and their channels, parses colour text,
 * and steps or replaces channels. strToColor tries its forms in a fixed order and the first match
 * wins, so six digits such as "123456" read as hexadecimal before the integer parse sees them.
 * Hexadecimal pairs are read one at a time by pair through platform::parseInt32, which turns a bad
 * pair into EConvertError. stepped clamps every changed channel.
 */
#include "Colours.h"

#include <algorithm>

#include "platform/Exception.h"
#include "platform/NumberParsing.h"
#include "platform/TextCase.h"
#include "utils/Strings.h"

namespace utils::colours {

namespace {

constexpr TAlphaColor kEmptyText = 0xFF0000FF;

platform::EConvertError notAnInteger(const QString& text) {
    return platform::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

// Pair `index` (from 0) of the digits after the first `skip` characters, read as "$" and the
// pair; a "#" or "$" inside raises.
std::uint8_t pair(const QString& text, qsizetype skip, qsizetype index) {
    // Takes two characters after skip: for "#ff8000" with skip 1 and index 1 it takes "80" and
    // parses "$80" as 128.
    const QString hex = QLatin1Char('$') + text.mid(skip + 2 * index, 2);
    const auto value = platform::parseInt32(hex);
    if (!value) {
        throw notAnInteger(hex);
    }
    return static_cast<std::uint8_t>(*value);
}

bool startsWithMark(const QString& text) {
    return text.startsWith(u'#') || text.startsWith(u'$');
}

std::uint8_t stepped(std::uint8_t channel, int step) {
    return static_cast<std::uint8_t>(
        std::max<std::int64_t>(std::min<std::int64_t>(std::int64_t{channel} + step, 255), 0));
}

}  // namespace

void colorToRgb(TColor color, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b) {
    // Shifting the unsigned copy keeps a negative TColor from spreading its sign bit into blue.
    const auto bits = static_cast<std::uint32_t>(color);
    r = bits & 0xFF;
    g = bits >> 8 & 0xFF;
    b = bits >> 16 & 0xFF;
}

void alphaColorToArgb(TAlphaColor color, std::uint8_t& a, std::uint8_t& r, std::uint8_t& g,
                      std::uint8_t& b) {
    b = color & 0xFF;
    g = color >> 8 & 0xFF;
    r = color >> 16 & 0xFF;
    a = color >> 24 & 0xFF;
}

TColor rgbToColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return static_cast<TColor>(r | g << 8 | b << 16);
}

TAlphaColor argbToAlphaColor(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Each byte is widened before shifting, so an alpha of 0x80 or more does not shift into the
    // sign bit of an int.
    return static_cast<TAlphaColor>(b) | static_cast<TAlphaColor>(g) << 8 |
           static_cast<TAlphaColor>(r) << 16 | static_cast<TAlphaColor>(a) << 24;
}

TAlphaColor strToColor(const QString& text) {
    QString s = platform::lowerCase(text);
    // The replacement is then read by the nine-character branch as alpha ff, red ff, green b9 and
    // blue 00.
    if (s == u"orange" || s == u"clorange") {
        s = QStringLiteral("$ffffb900");
    }
    if (s.isEmpty()) {
        return kEmptyText;
    }
    const bool hex = strings::isHex(s);
    if (s.size() == 9 && startsWithMark(s) && hex) {
        return argbToAlphaColor(pair(s, 1, 0), pair(s, 1, 1), pair(s, 1, 2), pair(s, 1, 3));
    }
    if (s.size() == 7 && startsWithMark(s) && hex) {
        // The channels are packed as a TColor and only cast, so "#102030" gives 0x00302010 with
        // alpha 0.
        return static_cast<TAlphaColor>(rgbToColor(pair(s, 1, 0), pair(s, 1, 1), pair(s, 1, 2)));
    }
    if (s.size() == 6 && hex) {
        // "102030" gives 0xFF102030, with red in bits 16 to 23, unlike the marked seven-character
        // form.
        return argbToAlphaColor(0xFF, pair(s, 0, 0), pair(s, 0, 1), pair(s, 0, 2));
    }
    const auto number = platform::parseInt64(s);
    // value_or folds a failed parse into kNotANumber, so a failure and a number with those low
    // bits both go on to the name lookup.
    const auto low = static_cast<std::uint32_t>(number.value_or(kNotANumber));
    if (low != kNotANumber) {
        return low;
    }
    // "clared" and "red" both become "clred", while "clred" goes to colorByName as "clclred".
    const QString name = QStringLiteral("cl") + (s.startsWith(u"cla") ? s.mid(3) : s);
    if (const auto value = colorByName(name)) {
        return static_cast<TAlphaColor>(*value);
    }
    // The error shows the prefixed name, not the text that was given.
    throw notAnInteger(name);
}

TColor strToColorOld(const QString& text) {
    // The mask keeps the low three bytes in place without reordering them.
    return static_cast<TColor>(strToColor(text) & 0xFFFFFF);
}

TColor changeColor(TColor color, int step) {
    if (color < 0) {
        return color;
    }
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    colorToRgb(color, r, g, b);
    return rgbToColor(stepped(r, step), stepped(g, step), stepped(b, step));
}

TAlphaColor changeAlphaColor(TAlphaColor color, int step) {
    std::uint8_t a = 0;
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    alphaColorToArgb(color, a, r, g, b);
    return argbToAlphaColor(a, stepped(r, step), stepped(g, step), stepped(b, step));
}

TAlphaColor changeAlpha(TAlphaColor color, std::uint8_t alpha) {
    return (color & 0xFFFFFF) | static_cast<TAlphaColor>(alpha) << 24;
}

QString colorToRgbColor(TAlphaColor color) {
    // Base 16 with width 6 and "0" fill turns 0xFF0A0B0C into "#0a0b0c".
    return QLatin1Char('#') + QStringLiteral("%1").arg(color & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

}  // namespace utils::colours
