/*
 * Converts between TDateTime doubles and calendar parts through a day number that counts
 * 0001-01-01 as day 1. A value's integer part is that day number minus kDateDelta. encodeDate and
 * encodeTime validate their parts and build the two halves of a value. decodeDateTime rounds to
 * whole milliseconds and works back to the year, month and day. The Qt and Unix converters all go
 * through these functions. Before 1899-12-30 the time of day is subtracted, so it still counts
 * forward from midnight.
 */
#include "DateTime.h"

#include <cmath>

namespace platform {

namespace {

// The largest day number that dateFromDayNumber and decodeDateTime accept.
constexpr std::int64_t kMaxDayNumber = 3'652'059;  // 9999-12-31

// Counts the days in all proleptic Gregorian years before y, for example daysBeforeYear(2) = 365
// and daysBeforeYear(5) = 1461.
std::int64_t daysBeforeYear(std::int64_t y) {  // y >= 1
    const std::int64_t p = y - 1;
    return p * 365 + p / 4 - p / 100 + p / 400;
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
    // For 1899-12-30: 693230 days before 1899, plus 334 for January to November, plus 30 gives
    // 693594, which minus kDateDelta is 0.
    return static_cast<double>(n - kDateDelta);
}

std::optional<TDateTime> encodeTime(int hour, int minute, int second, int msec) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        msec < 0 || msec > 999) {
        return std::nullopt;
    }
    const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + msec;
    // For example 06:00 is 21,600,000 / 86,400,000 = 0.25.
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
    // Rounding to whole milliseconds first means a value a hair below midnight decodes as the next
    // day at 00:00. Magnitudes past 1e18 are refused before the cast to int64.
    const double scaled = std::round(value * static_cast<double>(kMSecsPerDay));
    if (std::fabs(scaled) > 1e18) {
        return std::nullopt;
    }
    const auto ms = static_cast<std::int64_t>(scaled);
    const std::int64_t days = ms / kMSecsPerDay;  // truncates toward zero
    // Truncation and the absolute value undo the negative convention. -1.25 gives ms =
    // -108,000,000, days = -1 and timeMs = 21,600,000 (06:00), so dayNumber 693593, which is
    // 1899-12-29.
    const std::int64_t timeMs = (ms < 0 ? -ms : ms) % kMSecsPerDay;
    const std::int64_t dayNumber = days + kDateDelta;
    if (dayNumber < 1 || dayNumber > kMaxDayNumber) {
        return std::nullopt;
    }
    DateTimeParts p;
    // Estimates the year from 146097 days per 400 years. The two loops then settle on the year y
    // with daysBeforeYear(y) < dayNumber <= daysBeforeYear(y+1).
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
    // Day 1, 0001-01-01, is a Monday: 1 % 7 + 1 = 2. Likewise 1899-12-30 (day 693594) gives 7,
    // Saturday.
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
    // Parts outside the encodable range, such as an invalid QDateTime, become 0.0 instead of an
    // error.
    const double date = encodeDate(d.year(), d.month(), d.day()).value_or(0.0);
    const double time = encodeTime(t.hour(), t.minute(), t.second(), t.msec()).value_or(0.0);
    // Subtracting the fraction for negative dates matches how decodeDateTime reads them back.
    return date >= 0 ? date + time : date - time;
}

QDateTime toQDateTime(TDateTime value) {
    const auto p = decodeDateTime(value);
    if (!p) {
        return {};
    }
    return QDateTime(QDate(p->year, p->month, p->day),
                     QTime(p->hour, p->minute, p->second, p->msec));
}

std::optional<std::int64_t> toUnixMSecs(TDateTime value) {
    const auto p = decodeDateTime(value);
    if (!p) {
        return std::nullopt;
    }
    // Re-encoding gives the whole-day part with no fraction. It cannot be empty, since the parts
    // came from a successful decode.
    const std::int64_t date = static_cast<std::int64_t>(*encodeDate(p->year, p->month, p->day));
    const std::int64_t time = ((p->hour * 60LL + p->minute) * 60 + p->second) * 1000 + p->msec;
    // For example 1970-01-01 12:00 gives (25569 - 25569) * kMSecsPerDay + 43,200,000 = 43,200,000.
    return (date - static_cast<std::int64_t>(kUnixDateDelta)) * kMSecsPerDay + time;
}

std::optional<TDateTime> fromUnixMSecs(std::int64_t msecs) {
    // kFirst and kLast are day numbers 1 and kMaxDayNumber expressed as days from 1970-01-01.
    constexpr std::int64_t kFirst = -kDateDelta - static_cast<std::int64_t>(kUnixDateDelta) + 1;
    constexpr std::int64_t kLast =
        kMaxDayNumber - kDateDelta - static_cast<std::int64_t>(kUnixDateDelta);
    std::int64_t days = msecs / kMSecsPerDay;
    std::int64_t time = msecs % kMSecsPerDay;
    // Floors the division, so -1 ms becomes the previous day at 23:59:59.999 rather than a
    // negative time.
    if (time < 0) {
        --days;
        time += kMSecsPerDay;
    }
    if (days < kFirst || days > kLast) {
        return std::nullopt;
    }
    const double date = static_cast<double>(days + static_cast<std::int64_t>(kUnixDateDelta));
    const double fraction = static_cast<double>(time) / static_cast<double>(kMSecsPerDay);
    return date >= 0 ? date + fraction : date - fraction;
}

}  // namespace platform
