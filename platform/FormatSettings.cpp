/*
 * Builds the process-wide format record from the user's locale. Separators come from the locale's
 * characters or patterns, and date and time patterns are rewritten into the m/n/h/ampm pattern
 * language. The currency layout codes are found by rendering 1 and -1 as currency text, reducing
 * each text to a shape and matching it against the pattern tables. formatSettings() builds the
 * record on its first call and afterwards returns the same mutable instance.
 */
#include "FormatSettings.h"

#include <QLocale>
#include <array>

#include "CurrencyPatterns.h"
#include "UserLocale.h"

namespace platform {

namespace {

// Turns a Qt date/time pattern into the "yyyy-mm-dd hh:nn:ss" pattern language.
QString fromQtPattern(const QString& qt) {
    QString out;
    out.reserve(qt.size());
    bool inQuote = false;
    for (qsizetype i = 0; i < qt.size(); ++i) {
        const QChar c = qt[i];
        // A Qt quote toggles literal text and is written as a double quote, so quoted runs pass
        // through unchanged; Qt's doubled quote '' yields two double quotes.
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
            // Qt's M (month) and m (minute) become m and n here; H becomes h, so both hour letters
            // end as h.
            case u'M':
                out += u'm';
                break;
            case u'm':
                out += u'n';
                break;
            case u'H':
                out += u'h';
                break;
            // An a or A marker, together with any p or P right after it as in "AP", becomes a
            // single "ampm" token.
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

// Returns the first character that is not a letter, digit, quote or whitespace; for "dd.MM.yyyy"
// that is '.'. The fallback covers patterns with no such character.
QChar firstNonDigit(const QString& s, QStringView letters, QChar fallback) {
    for (const QChar c : s) {
        if (!c.isLetterOrNumber() && !letters.contains(c) && c != u'\'' && !c.isSpace()) {
            return c;
        }
    }
    return fallback;
}

// The layout of a currency text in the terms of kPositiveCurrencyPatterns: "$" the symbol, "1" the
// number, "-" the minus sign, " " a blank, brackets; direction marks dropped.
QString currencyShape(const QLocale& loc, double value) {
    // U+00A4 is passed as the symbol so it can be told apart from the letters and digits in the
    // formatted text.
    QString text = loc.toCurrencyString(value, QStringLiteral("\u00A4"));
    QString minus = loc.negativeSign();
    const auto isMark = [](QChar c) { return c.category() == QChar::Other_Format; };
    text.removeIf(isMark);
    minus.removeIf(isMark);
    // Separators belong to the number only between two digits: a blank grouping character
    // elsewhere separates the number from the symbol.
    const QString separators = loc.decimalPoint() + loc.groupSeparator();
    const auto inNumber = [&](qsizetype i) {
        return text[i].isDigit() || (separators.contains(text[i]) && i > 0 && i + 1 < text.size() &&
                                     text[i - 1].isDigit() && text[i + 1].isDigit());
    };
    QString shape;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        QChar token = c;
        if (c == u'\u00A4') {
            token = u'$';
        } else if (c == u'-' || c == u'\u2212' || minus == c) {
            token = u'-';
        } else if (inNumber(i)) {
            token = u'1';
        } else if (c.isSpace()) {
            token = u' ';
        }
        // Consecutive number characters collapse into one "1", so "¤1,234.00" becomes the shape
        // "$1".
        if (shape.isEmpty() || token != u'1' || shape.back() != u'1') {
            shape += token;
        }
    }
    return shape;
}

template <std::size_t N>
int codeOf(const QString& shape, const std::array<std::u16string_view, N>& patterns, int fallback) {
    for (std::size_t i = 0; i < N; ++i) {
        if (shape == QStringView(patterns[i].data(), static_cast<qsizetype>(patterns[i].size()))) {
            return static_cast<int>(i);
        }
    }
    return fallback;
}

int currencyDecimalsOf(const QLocale& loc) {
    // Counts the digits after the decimal point when 1 is shown as currency: "¤1.00" gives 2, and
    // a text without a point gives 0.
    const QString text = loc.toCurrencyString(1.0, QStringLiteral("\u00A4"));
    const qsizetype point = text.indexOf(loc.decimalPoint());
    if (point < 0) {
        return 0;
    }
    int digits = 0;
    for (qsizetype i = point + loc.decimalPoint().size(); i < text.size() && text[i].isDigit();
         ++i) {
        ++digits;
    }
    return digits;
}

}  // namespace

FormatSettings FormatSettings::fromSystem() {
    const QLocale loc = userLocale();
    FormatSettings fs;
    // Only the first character of each locale string is kept; an empty string falls back to the
    // record's default.
    fs.DecimalSeparator = loc.decimalPoint().isEmpty() ? QChar(u'.') : loc.decimalPoint().at(0);
    fs.ThousandSeparator =
        loc.groupSeparator().isEmpty() ? QChar(u',') : loc.groupSeparator().at(0);
    const QString shortDate = loc.dateFormat(QLocale::ShortFormat);
    fs.DateSeparator = firstNonDigit(shortDate, u"dMy", QChar(u'/'));
    fs.TimeSeparator =
        firstNonDigit(loc.timeFormat(QLocale::ShortFormat), u"hHmsapAP", QChar(u':'));
    fs.ShortDateFormat = fromQtPattern(shortDate);
    fs.LongDateFormat = fromQtPattern(loc.dateFormat(QLocale::LongFormat));
    fs.ShortTimeFormat = fromQtPattern(loc.timeFormat(QLocale::ShortFormat));
    fs.LongTimeFormat = fromQtPattern(loc.timeFormat(QLocale::LongFormat));
    fs.CurrencyString = loc.currencySymbol();
    // A failed match yields 0, so CurrencyFormat always stays a valid index into kMinusInFront
    // below.
    fs.CurrencyFormat = codeOf(currencyShape(loc, 1.0), kPositiveCurrencyPatterns, 0);
    // Locales whose pattern brackets negative amounts (an accounting style) get the minus sign in
    // front instead, placed as the positive format places the symbol.
    static constexpr std::array<int, 4> kMinusInFront{1, 5, 9, 8};
    // -1 marks a failed match, so that case falls back the same way bracketed patterns do.
    fs.NegCurrFormat = codeOf(currencyShape(loc, -1.0), kNegativeCurrencyPatterns, -1);
    if (fs.NegCurrFormat < 0 ||
        kNegativeCurrencyPatterns[static_cast<std::size_t>(fs.NegCurrFormat)][0] == u'(') {
        // CurrencyFormat 0 "$1", 1 "1$", 2 "$ 1" and 3 "1 $" map to 1 "-$1", 5 "-1$", 9 "-$ 1" and
        // 8 "-1 $".
        fs.NegCurrFormat = kMinusInFront[static_cast<std::size_t>(fs.CurrencyFormat)];
    }
    fs.CurrencyDecimals = currencyDecimalsOf(loc);
    fs.TimeAMString = loc.amText();
    fs.TimePMString = loc.pmText();
    // The name lists start empty in a fresh record, so these appends leave 12 month names and 7
    // day names.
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
    // A function-local static is initialised once, even when the first calls are concurrent;
    // changes made through the returned reference are seen by every later caller.
    static FormatSettings settings = FormatSettings::fromSystem();
    return settings;
}

}  // namespace platform
