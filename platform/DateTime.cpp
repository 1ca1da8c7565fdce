#include "DateTime.h"

#include <cmath>

#include "Exception.h"

namespace platform {

namespace {

constexpr std::int64_t kMaxDayNumber = 3'652'059;  // 9999-12-31

std::int64_t daysBeforeYear(std::int64_t y) {  // y >= 1
    const std::int64_t p = y - 1;
    return p * 365 + p / 4 - p / 100 + p / 400;
}

QString pad(int value, int width) {
    return QString::number(value).rightJustified(width, u'0');
}

}  // namespace

bool isLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) {
        return 0;
    }
    return kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
}

std::optional<TDateTime> encodeDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > daysInMonth(year, month)) {
        return std::nullopt;
    }
    std::int64_t n = daysBeforeYear(year);
    for (int m = 1; m < month; ++m) {
        n += daysInMonth(year, m);
    }
    n += day;
    return static_cast<double>(n - kDateDelta);
}

std::optional<TDateTime> encodeTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999) {
        return std::nullopt;
    }
    const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
    return static_cast<double>(ms) / static_cast<double>(kMSecsPerDay);
}

std::optional<TDateTime> dateFromDayNumber(std::int64_t dayNumber) {
    if (dayNumber < 1 || dayNumber > kMaxDayNumber) {
        return std::nullopt;
    }
    return static_cast<double>(dayNumber - kDateDelta);
}

std::optional<DateTimeParts> decodeDateTime(TDateTime value) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double scaled = std::round(value * static_cast<double>(kMSecsPerDay));
    if (std::fabs(scaled) > 1e18) {
        return std::nullopt;
    }
    const auto ms = static_cast<std::int64_t>(scaled);
    const std::int64_t days = ms / kMSecsPerDay;  // truncates toward zero
    const std::int64_t timeMs = (ms < 0 ? -ms : ms) % kMSecsPerDay;
    const std::int64_t dayNumber = days + kDateDelta;
    if (dayNumber < 1 || dayNumber > kMaxDayNumber) {
        return std::nullopt;
    }
    DateTimeParts p;
    std::int64_t y = (dayNumber * 400) / 146097 + 1;
    while (daysBeforeYear(y) >= dayNumber) {
        --y;
    }
    while (daysBeforeYear(y + 1) < dayNumber) {
        ++y;
    }
    p.year = static_cast<int>(y);
    std::int64_t rest = dayNumber - daysBeforeYear(y);
    p.month = 1;
    while (rest > daysInMonth(p.year, p.month)) {
        rest -= daysInMonth(p.year, p.month);
        ++p.month;
    }
    p.day = static_cast<int>(rest);
    p.dayOfWeek = static_cast<int>(dayNumber % 7) + 1;
    p.hour = static_cast<int>(timeMs / 3'600'000);
    p.minute = static_cast<int>(timeMs / 60'000 % 60);
    p.second = static_cast<int>(timeMs / 1000 % 60);
    p.msec = static_cast<int>(timeMs % 1000);
    return p;
}

TDateTime fromQDateTime(const QDateTime& local) {
    const QDate d = local.date();
    const QTime t = local.time();
    const double date = encodeDate(d.year(), d.month(), d.day()).value_or(0.0);
    const double time = encodeTime(t.hour(), t.minute(), t.second(), t.msec()).value_or(0.0);
    return date >= 0 ? date + time : date - time;
}

QDateTime toQDateTime(TDateTime value) {
    const auto p = decodeDateTime(value);
    if (!p) {
        return {};
    }
    return QDateTime(QDate(p->year, p->month, p->day), QTime(p->hour, p->minute, p->second, p->msec));
}

TDateTime now() {
    return fromQDateTime(QDateTime::currentDateTime());
}

QString formatDateTime(QStringView pattern, TDateTime value, const FormatSettings& fs) {
    const auto parts = decodeDateTime(value);
    if (!parts) {
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    }
    const DateTimeParts& p = *parts;
    QString out;
    bool lastWasHour = false;
    qsizetype i = 0;
    const qsizetype n = pattern.size();
    auto runOf = [&](QChar c) {
        qsizetype k = i;
        while (k < n && pattern[k].toLower() == c) {
            ++k;
        }
        return k - i;
    };
    auto nameAt = [](const QStringList& names, int index) {
        return index >= 0 && index < names.size() ? names[index] : QString();
    };
    while (i < n) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            qsizetype k = i + 1;
            while (k < n && pattern[k] != c) {
                ++k;
            }
            out += pattern.mid(i + 1, k - i - 1);
            i = k < n ? k + 1 : k;
            continue;
        }
        if (lc == u'a' && pattern.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
            out += p.hour < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (lc == u'a' && pattern.mid(i, 4).compare(u"ampm", Qt::CaseInsensitive) == 0) {
            out += p.hour < 12 ? fs.TimeAMString : fs.TimePMString;
            i += 4;
            continue;
        }
        const qsizetype run = runOf(lc);
        switch (lc.unicode()) {
            case u'y':
                out += run <= 2 ? pad(p.year % 100, 2) : pad(p.year, 4);
                break;
            case u'm':
                if (lastWasHour) {
                    out += run >= 2 ? pad(p.minute, 2) : QString::number(p.minute);
                } else if (run >= 4) {
                    out += nameAt(fs.LongMonthNames, p.month - 1);
                } else if (run == 3) {
                    out += nameAt(fs.ShortMonthNames, p.month - 1);
                } else {
                    out += run == 2 ? pad(p.month, 2) : QString::number(p.month);
                }
                break;
            case u'd':
                if (run >= 4) {
                    out += nameAt(fs.LongDayNames, p.dayOfWeek - 1);
                } else if (run == 3) {
                    out += nameAt(fs.ShortDayNames, p.dayOfWeek - 1);
                } else {
                    out += run == 2 ? pad(p.day, 2) : QString::number(p.day);
                }
                break;
            case u'h':
                out += run >= 2 ? pad(p.hour, 2) : QString::number(p.hour);
                break;
            case u'n':
                out += run >= 2 ? pad(p.minute, 2) : QString::number(p.minute);
                break;
            case u's':
                out += run >= 2 ? pad(p.second, 2) : QString::number(p.second);
                break;
            case u'z':
                out += run >= 3 ? pad(p.msec, 3) : QString::number(p.msec);
                break;
            case u'/':
                out += fs.DateSeparator;
                break;
            case u':':
                out += fs.TimeSeparator;
                break;
            default:
                out += pattern.mid(i, run);
        }
        if (lc != u' ' && lc != u':') {
            lastWasHour = lc == u'h';
        }
        i += run > 0 ? run : 1;
    }
    return out;
}

}  // namespace platform
