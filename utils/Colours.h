#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace utils::colours {

// 0x00BBGGRR (red in the lowest byte); negative values are system colours (0xFF0000nn) and
// others that are not RGB.
using TColor = std::int32_t;
// 0xAARRGGBB (blue in the lowest byte, 0xFF alpha opaque).
using TAlphaColor = std::uint32_t;

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// What the text reader takes for "not a number"; a number with these low 32 bits is read as a
// colour name instead.
inline constexpr std::uint32_t kNotANumber = 0x23F1C53E;

void colorToRgb(TColor color, std::uint8_t& r, std::uint8_t& g, std::uint8_t& b);
void alphaColorToArgb(TAlphaColor color, std::uint8_t& a, std::uint8_t& r, std::uint8_t& g,
                      std::uint8_t& b);
TColor rgbToColor(std::uint8_t r, std::uint8_t g, std::uint8_t b);
TAlphaColor argbToAlphaColor(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b);

// The value of one of the 52 colour names ("clRed", "clBtnFace", "clNone", ...), letters A-Z in
// either case; empty for any other name.
std::optional<TColor> colorByName(QStringView name);

// Reads, after lower-casing under the user's locale: "" as 0xFF0000FF; "orange" and
// "clorange"; "#aarrggbb" or "$aarrggbb" as 0xAARRGGBB; "#rrggbb" or "$rrggbb" as the TColor
// 0x00BBGGRR; "rrggbb" as 0xFFRRGGBB (also when all six are decimal digits); a 32- or 64-bit
// integer (decimal, or hexadecimal after "$", "x" or "0x") as its low 32 bits; a colour name
// without its "cl", or with "cla" for "cl" ("red", "claRed"). Anything else, "clRed" and a
// hexadecimal form with "#" or "$" inside included, raises EConvertError.
TAlphaColor strToColor(const QString& text);
// strToColor without its high byte.
TColor strToColorOld(const QString& text);

// Each of red, green and blue moved by step and kept within 0..255. A negative TColor stays as
// it is; otherwise its high byte is dropped. The alpha of a TAlphaColor stays.
TColor changeColor(TColor color, int step);
TAlphaColor changeAlphaColor(TAlphaColor color, int step);
TAlphaColor changeAlpha(TAlphaColor color, std::uint8_t alpha);

// "#rrggbb" in lower case; alpha is dropped.
QString colorToRgbColor(TAlphaColor color);

}  // namespace utils::colours
