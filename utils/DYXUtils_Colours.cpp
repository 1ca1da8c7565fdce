/*
 * Forwards TDYXUtils's colour helpers unchanged to utils::colours. The class keeps its overloaded
 * names, and the target function is chosen by argument type: a TColor goes to the plain RGB
 * functions, and a TAlphaColor or a leading alpha byte goes to the ARGB ones.
 */
#include "DYXUtils.h"
#include "utils/Colours.h"

void TDYXUtils::ColorToRGB(TColor Color, std::uint8_t& R, std::uint8_t& G, std::uint8_t& B) {
    utils::colours::colorToRgb(Color, R, G, B);
}

// The TAlphaColor overload also fills A, so it goes to the ARGB split rather than colorToRgb.
void TDYXUtils::ColorToRGB(TAlphaColor Color, std::uint8_t& A, std::uint8_t& R, std::uint8_t& G,
                           std::uint8_t& B) {
    utils::colours::alphaColorToArgb(Color, A, R, G, B);
}

TColor TDYXUtils::RGBToColor(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
    return utils::colours::rgbToColor(R, G, B);
}

// With four bytes the alpha comes first, and the result is a TAlphaColor, not a TColor.
TAlphaColor TDYXUtils::RGBToColor(std::uint8_t A, std::uint8_t R, std::uint8_t G, std::uint8_t B) {
    return utils::colours::argbToAlphaColor(A, R, G, B);
}

TAlphaColor TDYXUtils::StrToColor(const QString& S) {
    return utils::colours::strToColor(S);
}

TColor TDYXUtils::StrToColorOld(const QString& S) {
    return utils::colours::strToColorOld(S);
}

TColor TDYXUtils::ChangeColor(TColor Kolor, int Skok) {
    return utils::colours::changeColor(Kolor, Skok);
}

TAlphaColor TDYXUtils::ChangeAlphaColor(TAlphaColor Kolor, int Skok) {
    return utils::colours::changeAlphaColor(Kolor, Skok);
}

TAlphaColor TDYXUtils::ChangeAlpha(TAlphaColor Kolor, std::uint8_t lAlpha) {
    return utils::colours::changeAlpha(Kolor, lAlpha);
}

QString TDYXUtils::ColorToRGBColor(TAlphaColor C) {
    return utils::colours::colorToRgbColor(C);
}
