#include <algorithm>
#include <cmath>

#include "platform/NumberParsing.h"
#include "utils/Dates.h"

namespace utils::dates {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// The two characters from `position` (counted from 1) as a decimal integer with an optional
// sign; 0 when they are missing or not a number.
int piece(const QString& text, qsizetype position) {
    const QString digits = text.mid(position - 1, 2);
    const bool decimal = std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u' ';
    });
    return decimal ? platform::parseInt32(digits).value_or(0) : 0;
}

// Below 10 a "0" goes in front, also of a negative part ("0-5"), as the stored texts have it.
QString part(double value) {
    const QString digits = QString::number(value == 0 ? 0.0 : value, 'f', 0);
    return value < 10 ? u'0' + digits : digits;
}

}  // namespace

int timeStrToInt(const QString& text) {
    return piece(text, 1) * 3600 + piece(text, 4) * 60 + piece(text, 7);
}

double timeStrToFloat(const QString& text) {
    return timeStrToInt(text) + piece(text, 10) / 100.0;
}

TDateTime timeStrToOrvelTime(const QString& text) {
    return (text.size() == 8 ? timeStrToInt(text) : timeStrToFloat(text)) / kSecondsPerDay;
}

QString timeIntervalToStr(double seconds, bool withHundredths) {
    double x = seconds;
    const double h = std::trunc(x / 3600);
    x -= h * 3600;
    const double m = std::trunc(x / 60);
    x -= m * 60;
    const double s = std::trunc(x);
    x -= s;
    const double c = std::trunc(x * 100);
    QString text = part(h) + u':' + part(m) + u':' + part(s);
    if (withHundredths) {
        text += u':' + part(c);
    }
    return text;
}

QString orvelTimeIntervalToStr(TDateTime days, bool withHundredths) {
    return timeIntervalToStr(days * kSecondsPerDay, withHundredths);
}

}  // namespace utils::dates
