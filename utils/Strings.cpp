/*
 * Small text helpers that work on UTF-16 codes alone, with no locale: blanks are codes 0 to 32,
 * and case folding covers only A-Z.
 */
#include "Strings.h"

#include <algorithm>

namespace utils::strings {

namespace {

bool isBlankChar(QChar c) {
    return c.unicode() <= 32;
}

char16_t asciiLower(char16_t c) {
    // Adds the gap from 'A' to 'a' only within A-Z; every other code comes back unchanged.
    return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c;
}

}  // namespace

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankChar(text[begin])) {
        ++begin;
    }
    // This scan stops at begin, so an all-blank text gives an empty result.
    while (end > begin && isBlankChar(text[end - 1])) {
        --end;
    }
    return text.mid(begin, end - begin);
}

bool isBlank(QStringView text) {
    return std::all_of(text.begin(), text.end(), isBlankChar);
}

bool asciiEqualsIgnoreCase(QStringView a, QStringView b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i].unicode()) != asciiLower(b[i].unicode())) {
            return false;
        }
    }
    return true;
}

bool isHex(QStringView text) {
    const auto hexOrMark = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f') ||
               u == u'#' || u == u'$';
    };
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), hexOrMark);
}

QString intToStrFill(int value, int width, const QString& fill) {
    QString text = QString::number(value);
    if (fill.isEmpty() || text.size() >= width) {
        return text;
    }
    // Rounds up, so the prefix can pass width: value 7, width 4, fill "ab" gives 2 copies and
    // "abab7".
    const qsizetype copies = (width - text.size() + fill.size() - 1) / fill.size();
    return fill.repeated(copies) + text;
}

}  // namespace utils::strings
