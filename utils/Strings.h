#pragma once

#include <QString>
#include <QStringView>

namespace utils::strings {

// Trimming, wherever the library trims: the characters of code 32 or lower (space and every
// control character) go at both ends, and nothing else does.
QString trimBlanks(const QString& text);

// True when trimming would leave nothing: every character has a code of 32 or lower.
bool isBlank(QStringView text);

// Equal when only the letters A-Z and a-z differ in case; other letters must match exactly.
bool asciiEqualsIgnoreCase(QStringView a, QStringView b);

// True when text is not empty and holds only 0-9, A-F, a-f, "#" and "$" (anywhere, any number of
// times, so colour texts such as "#FF8000" pass).
bool isHex(QStringView text);

// The decimal text of value with the whole of fill put in front while it is shorter than width;
// the sign gets no special place (-5, 4, "0" gives "00-5") and an empty fill adds nothing.
QString intToStrFill(int value, int width, const QString& fill);

}  // namespace utils::strings
