/*
 * Implements formatDateTime. The value is decoded once into DateTimeParts, then a Formatter walks
 * the pattern, groups runs of the same character into specifiers and appends their text to out_.
 * Specifiers that stand for other formats (ddddd, dddddd, t, tt, c) call append again with a
 * format from the settings. level_ caps that recursion at two levels, so a format that names
 * itself stops expanding. lastToken carries the rule that m after h means minutes, and hourFor
 * looks ahead for an am/pm marker. dateToStr, timeToStr and dateTimeToStr are fixed patterns over
 * formatDateTime.
 */
#include <algorithm>

#include "DateTime.h"
#include "Exception.h"

namespace platform {

namespace {

// Upper-cases ASCII only, so letters from other scripts never match a specifier.
char16_t upperAscii(QChar c) {
    const char16_t u = c.unicode();
    return u >= u'a' && u <= u'z' ? static_cast<char16_t>(u - (u'a' - u'A')) : u;
}

// The length test comes first so mid never reaches past the end of the text.
bool startsWithIgnoringCase(QStringView text, qsizetype at, QStringView word) {
    return text.size() - at >= word.size() &&
           text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

bool startsTwelveHourMarker(QStringView text, qsizetype at) {
    return startsWithIgnoringCase(text, at, u"am/pm") || startsWithIgnoringCase(text, at, u"a/p") ||
           startsWithIgnoringCase(text, at, u"ampm");
}

class Formatter {
  public:
    Formatter(const DateTimeParts& parts, const FormatSettings& fs) : p_(parts), fs_(fs) {}

    void append(QStringView pattern);
    const QString& text() const { return out_; }

  private:
    void number(int value, qsizetype digits) {
        // rightJustified pads but never cuts: a count of 1 adds no zero, and 2024 stays "2024"
        // even with 2 digits.
        out_ += QString::number(value).rightJustified(digits, u'0');
    }
    void name(const QStringList& names, int index) {
        // An index outside the list, such as month 0 or a short list, adds nothing.
        if (index >= 0 && index < names.size()) {
            out_ += names[index];
        }
    }
    bool timeIsZero() const {
        return p_.hour == 0 && p_.minute == 0 && p_.second == 0 && p_.msec == 0;
    }
    // The hour for an h at `from`: 12-hour when the first "a" after it, outside quotes and
    // before another h, starts an am/pm marker.
    int hourFor(QStringView pattern, qsizetype from) const;

    const DateTimeParts& p_;
    const FormatSettings& fs_;
    QString out_;
    int level_ = 0;
};

// An h stops the scan even inside quotes, and either quote character toggles the quoted state. In
// 12-hour mode 0 gives 12, 13 gives 1 and 12 stays 12.
int Formatter::hourFor(QStringView pattern, qsizetype from) const {
    bool inQuotes = false;
    bool twelveHour = false;
    for (qsizetype k = from; k < pattern.size(); ++k) {
        const char16_t c = upperAscii(pattern[k]);
        if (c == u'A' && !inQuotes) {
            twelveHour = startsTwelveHourMarker(pattern, k);
            break;
        }
        if (c == u'H') {
            break;
        }
        if (c == u'\'' || c == u'"') {
            inQuotes = !inQuotes;
        }
    }
    if (!twelveHour) {
        return p_.hour;
    }
    return p_.hour == 0 ? 12 : (p_.hour > 12 ? p_.hour - 12 : p_.hour);
}

void Formatter::append(QStringView pattern) {
    // A third nested level returns without output. For example, a ShortDateFormat that contains
    // ddddd expands once; its inner ddddd adds nothing.
    if (level_ >= 2) {
        return;
    }
    ++level_;
    // Holds the last letter seen. Only another letter replaces it, so in "h:m" the m still reads
    // as minutes.
    char16_t lastToken = u' ';
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    while (i < n) {
        const QChar starter = pattern[i];
        const qsizetype start = i++;
        char16_t token = upperAscii(starter);
        if (token >= u'A' && token <= u'Z') {
            // lastToken is then stored as N, so an m straight after those minutes is also minutes.
            if (token == u'M' && lastToken == u'H') {
                token = u'N';
            }
            lastToken = token;
        }
        // Consumes the rest of the run of exactly the same character (case included) and returns
        // the run's length with its first character. Each branch calls it at most once, because it
        // advances i.
        auto count = [&] {
            while (i < n && pattern[i] == starter) {
                ++i;
            }
            return i - start;
        };
        switch (token) {
            case u'Y':
                // "yyyy" with the year 5 gives "0005"; "yy" with 2024 gives "24".
                if (count() <= 2) {
                    number(p_.year % 100, 2);
                } else {
                    number(p_.year, 4);
                }
                break;
            case u'M': {
                const qsizetype c = count();
                if (c <= 2) {
                    number(p_.month, c);
                } else {
                    name(c == 3 ? fs_.ShortMonthNames : fs_.LongMonthNames, p_.month - 1);
                }
                break;
            }
            case u'D': {
                const qsizetype c = count();
                if (c <= 2) {
                    number(p_.day, c);
                } else if (c <= 4) {
                    name(c == 3 ? fs_.ShortDayNames : fs_.LongDayNames, p_.dayOfWeek - 1);
                } else {
                    // Five d's give the short date format; six or more give the long one.
                    append(c == 5 ? fs_.ShortDateFormat : fs_.LongDateFormat);
                }
                break;
            }
            case u'H': {
                const qsizetype c = count();
                // hourFor starts scanning just after the run of h's.
                number(hourFor(pattern, i), std::min<qsizetype>(c, 2));
                break;
            }
            case u'N':
                number(p_.minute, std::min<qsizetype>(count(), 2));
                break;
            case u'S':
                number(p_.second, std::min<qsizetype>(count(), 2));
                break;
            case u'Z':
                // Milliseconds pad to the run length, capped at 3: msec 7 with "zzz" or "zzzz"
                // gives "007".
                number(p_.msec, std::min<qsizetype>(count(), 3));
                break;
            case u'T':
                append(count() == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat);
                break;
            case u'C':
                // The whole run of c's counts as one c. A time of exactly midnight leaves out the
                // blank and the time.
                count();
                append(fs_.ShortDateFormat);
                if (!timeIsZero()) {
                    out_ += u' ';
                    append(fs_.LongTimeFormat);
                }
                break;
            case u'A':
                if (startsWithIgnoringCase(pattern, start, u"am/pm")) {
                    // Copies the marker's half in the case written: "AM/PM" at 15:00 copies "PM"
                    // from start + 3. i then skips the whole marker.
                    out_ += pattern.mid(p_.hour >= 12 ? start + 3 : start, 2);
                    i = start + 5;
                } else if (startsWithIgnoringCase(pattern, start, u"a/p")) {
                    out_ += pattern.mid(p_.hour >= 12 ? start + 2 : start, 1);
                    i = start + 3;
                } else if (startsWithIgnoringCase(pattern, start, u"ampm")) {
                    out_ += p_.hour < 12 ? fs_.TimeAMString : fs_.TimePMString;
                    i = start + 4;
                } else if (startsWithIgnoringCase(pattern, start, u"aaaa")) {
                    name(fs_.LongDayNames, p_.dayOfWeek - 1);
                    i = start + 4;
                } else if (startsWithIgnoringCase(pattern, start, u"aaa")) {
                    name(fs_.ShortDayNames, p_.dayOfWeek - 1);
                    i = start + 3;
                } else {
                    out_ += starter;
                }
                break;
            case u'/':
                // A null separator writes nothing.
                if (!fs_.DateSeparator.isNull()) {
                    out_ += fs_.DateSeparator;
                }
                break;
            case u':':
                if (!fs_.TimeSeparator.isNull()) {
                    out_ += fs_.TimeSeparator;
                }
                break;
            case u'"':
            case u'\'': {
                // Copies the text up to the next matching quote character and drops both quotes.
                // An unclosed quote copies the rest of the pattern.
                const qsizetype close = pattern.indexOf(starter, i);
                const qsizetype end = close < 0 ? n : close;
                out_ += pattern.mid(i, end - i);
                i = close < 0 ? n : close + 1;
                break;
            }
            default:
                // Digits, punctuation and unrecognised letters are copied. A letter here has still
                // updated lastToken.
                out_ += starter;
        }
    }
    --level_;
}

}  // namespace

QString formatDateTime(QStringView pattern, TDateTime value, const FormatSettings& fs) {
    const auto parts = decodeDateTime(value);
    if (!parts) {
        // NaN, infinity and values outside 0001-01-01 .. 9999-12-31 all end here.
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    }
    Formatter f(*parts, fs);
    f.append(pattern.isEmpty() ? QStringView(u"c") : pattern);
    return f.text();
}

QString dateToStr(TDateTime value, const FormatSettings& fs) {
    return formatDateTime(fs.ShortDateFormat, value, fs);
}

QString timeToStr(TDateTime value, const FormatSettings& fs) {
    return formatDateTime(fs.LongTimeFormat, value, fs);
}

QString dateTimeToStr(TDateTime value, const FormatSettings& fs) {
    return formatDateTime(u"c", value, fs);
}

}  // namespace platform
