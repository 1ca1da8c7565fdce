#include "StringList.h"

#include <QLocale>

#include <algorithm>

namespace platform {

void TStringList::setText(QStringView text) {
    lines_.clear();
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p != end && *p != u'\0') {
        const char16_t* start = p;
        while (p != end && *p != u'\0' && *p != u'\r' && *p != u'\n') {
            ++p;
        }
        lines_.append(QString(reinterpret_cast<const QChar*>(start), p - start));
        if (p != end && *p == u'\r') {
            ++p;
        }
        if (p != end && *p == u'\n') {
            ++p;
        }
    }
}

QString TStringList::text() const {
    qsizetype size = 0;
    for (const QString& line : lines_) {
        size += line.size() + 2;
    }
    QString result(size, Qt::Uninitialized);
    QChar* out = result.data();
    for (const QString& line : lines_) {
        out = std::copy(line.cbegin(), line.cend(), out);
        *out++ = u'\r';
        *out++ = u'\n';
    }
    return result;
}

namespace {

bool isAscii(QStringView s) {
    for (QChar c : s) {
        if (c.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

qsizetype TStringList::indexOf(QStringView s) const {
    const QLocale locale = QLocale::system();
    const QString needle = locale.toLower(s.toString());
    // Locales such as Turkish lower-case ASCII letters outside ASCII, so the shortcut below
    // holds only where the locale maps ASCII to ASCII.
    const bool asciiSafe = locale.toLower(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) ==
                           QLatin1String("abcdefghijklmnopqrstuvwxyz");
    const bool needleAscii = isAscii(needle);
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QString& line = lines_[i];
        if (asciiSafe && needleAscii && isAscii(line)) {
            if (line.size() == needle.size() &&
                QStringView(line).compare(needle, Qt::CaseInsensitive) == 0) {
                return i;
            }
            continue;
        }
        if (locale.toLower(line) == needle) {
            return i;
        }
    }
    return -1;
}

}  // namespace platform
