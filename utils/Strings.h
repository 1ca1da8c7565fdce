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

}  // namespace utils::strings
