#include "FormatSettings.h"

#include <QLocale>

namespace platform {

namespace {

// Turns a Qt date/time pattern into the "yyyy-mm-dd hh:nn:ss" pattern language.
QString fromQtPattern(const QString& qt) {
    QString out;
    out.reserve(qt.size());
    bool inQuote = false;
    for (qsizetype i = 0; i < qt.size(); ++i) {
        const QChar c = qt[i];
        if (c == u'\'') {
            inQuote = !inQuote;
            out += u'"';
            continue;
        }
        if (inQuote) {
            out += c;
            continue;
        }
        switch (c.unicode()) {
            case u'M':
                out += u'm';
                break;
            case u'm':
                out += u'n';
                break;
            case u'H':
                out += u'h';
                break;
            case u'A':
            case u'a':
                out += QStringLiteral("ampm");
                while (i + 1 < qt.size() && (qt[i + 1] == u'P' || qt[i + 1] == u'p')) {
                    ++i;
                }
                break;
            default:
                out += c;
        }
    }
    return out;
}

QChar firstNonDigit(const QString& s, QStringView letters, QChar fallback) {
    for (const QChar c : s) {
        if (!c.isLetterOrNumber() && !letters.contains(c) && c != u'\'' && !c.isSpace()) {
            return c;
        }
    }
    return fallback;
}

}  // namespace

FormatSettings FormatSettings::fromSystem() {
    const QLocale loc = QLocale::system();
    FormatSettings fs;
    fs.DecimalSeparator = loc.decimalPoint().isEmpty() ? QChar(u'.') : loc.decimalPoint().at(0);
    fs.ThousandSeparator =
        loc.groupSeparator().isEmpty() ? QChar(u',') : loc.groupSeparator().at(0);
    const QString shortDate = loc.dateFormat(QLocale::ShortFormat);
    fs.DateSeparator = firstNonDigit(shortDate, u"dMy", QChar(u'/'));
    fs.TimeSeparator = firstNonDigit(loc.timeFormat(QLocale::ShortFormat), u"hHmsapAP", QChar(u':'));
    fs.ShortDateFormat = fromQtPattern(shortDate);
    fs.LongDateFormat = fromQtPattern(loc.dateFormat(QLocale::LongFormat));
    fs.ShortTimeFormat = fromQtPattern(loc.timeFormat(QLocale::ShortFormat));
    fs.LongTimeFormat = fromQtPattern(loc.timeFormat(QLocale::LongFormat));
    fs.CurrencyString = loc.currencySymbol();
    fs.TimeAMString = loc.amText();
    fs.TimePMString = loc.pmText();
    for (int m = 1; m <= 12; ++m) {
        fs.ShortMonthNames << loc.monthName(m, QLocale::ShortFormat);
        fs.LongMonthNames << loc.monthName(m, QLocale::LongFormat);
    }
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d;  // Qt counts Monday as 1, the record Sunday as 0
        fs.ShortDayNames << loc.dayName(qtDay, QLocale::ShortFormat);
        fs.LongDayNames << loc.dayName(qtDay, QLocale::LongFormat);
    }
    return fs;
}

FormatSettings& formatSettings() {
    static FormatSettings settings = FormatSettings::fromSystem();
    return settings;
}

}  // namespace platform
