/*
 * Turns keywords into dates and text relative to a reference moment. getDate matches case-folded
 * keywords to starts and ends of days, months and years. getDateS builds on getDate and adds parts
 * of the date and Polish month names. dateToFriendlyString gives "dziś", "wczoraj", a Polish
 * weekday name or the standard text. All three take a reference of 0 or less to mean now, and fall
 * back to the reference or the standard text when a value cannot be decoded.
 */
#include <array>

#include "platform/TextCase.h"
#include "utils/Dates.h"
#include "utils/Strings.h"

namespace utils::dates {

namespace {

using platform::DateTimeParts;

// Indexed by month minus 1, so month 5 gives "Maj".
constexpr std::array<const char16_t*, 12> kMonthNames{
    u"Styczeń", u"Luty",     u"Marzec",   u"Kwiecień",    u"Maj",      u"Czerwiec",
    u"Lipiec",  u"Sierpień", u"Wrzesień", u"Październik", u"Listopad", u"Grudzień"};

// Monday first.
constexpr std::array<const char16_t*, 7> kWeekdayNames{
    u"poniedziałek", u"wtorek", u"środa", u"czwartek", u"piątek", u"sobota", u"niedziela"};

// The length of the window in dateToFriendlyString within which a future moment is shown as a
// weekday name.
constexpr std::int32_t kSecondsPerWeek = 604'800;

TDateTime orNow(TDateTime reference) {
    // Zero and negative references both mean the current moment.
    return reference <= 0 ? platform::now() : reference;
}

TDateTime startOf(int year, int month, int day) {
    // The optional result is dereferenced without a check, so the year, month and day must form a
    // real date. Every caller here builds them from a decoded date or from daysInMonth.
    return *platform::encodeDate(year, month, day);
}

// 59 milliseconds, not 999: the publisher's stored reports hold ends of days at this time.
TDateTime endOf(int year, int month, int day) {
    // The end is midnight of the given day plus the encoded time of day.
    return startOf(year, month, day) + *platform::encodeTime(23, 59, 59, 59);
}

// A day's start and end are never before 1899-12-30 here, but the day before can be, where the
// time of day counts backwards; the millisecond line handles both.
TDateTime dayBefore(TDateTime value) {
    // Steps back exactly one day of milliseconds and keeps the time of day.
    return *platform::fromUnixMSecs(*platform::toUnixMSecs(value) - platform::kMSecsPerDay);
}

QString twoDigits(int value) {
    // Pads to two characters with zeros, so 5 gives "05".
    return strings::intToStrFill(value, 2, QStringLiteral("0"));
}

int isoWeekday(const DateTimeParts& p) {
    // Maps a dayOfWeek that starts with 1 for Sunday onto Monday-first 1..7: 1 (Sunday) gives 7
    // and 2 (Monday) gives 1.
    return p.dayOfWeek == 1 ? 7 : p.dayOfWeek - 1;
}

}  // namespace

TDateTime getDate(const QString& keyword, TDateTime reference) {
    const TDateTime d = orNow(reference);
    // Lowercasing lets "MonthEnd" and "monthend" match the same branch.
    const QString s = platform::lowerCase(keyword);
    const auto p = platform::decodeDateTime(d);
    // A reference outside the calendar cannot be decoded, so it comes back unchanged.
    if (!p) {
        return d;
    }
    const int y = p->year;
    const int m = p->month;
    if (s == u"daystart" || s == u"todaystart") {
        return startOf(y, m, p->day);
    }
    if (s == u"dayend" || s == u"todayend") {
        return endOf(y, m, p->day);
    }
    if (s == u"monthstart") {
        return startOf(y, m, 1);
    }
    if (s == u"monthend") {
        return endOf(y, m, platform::daysInMonth(y, m));
    }
    if (s == u"yearstart") {
        return startOf(y, 1, 1);
    }
    if (s == u"yearend") {
        return endOf(y, 12, 31);
    }
    if (s == u"yesterdaystart") {
        return dayBefore(startOf(y, m, p->day));
    }
    if (s == u"yesterdayend") {
        return dayBefore(endOf(y, m, p->day));
    }
    // Tries "month1start" through "month12end". For example, "month2end" in 2024 gives 29 February
    // 23:59:59.059.
    for (int n = 1; n <= 12; ++n) {
        const QString month = QStringLiteral("month") + QString::number(n);
        if (s == month + QStringLiteral("start")) {
            return startOf(y, n, 1);
        }
        if (s == month + QStringLiteral("end")) {
            return endOf(y, n, platform::daysInMonth(y, n));
        }
    }
    return d;
}

QString getDateS(const QString& keyword, TDateTime reference) {
    const TDateTime d = orNow(reference);
    const QString s = platform::lowerCase(keyword);
    // Part keywords such as "year" match no branch of getDate, so v stays the reference and the
    // parts below come from it.
    const TDateTime v = getDate(s, d);
    const QString standard = platform::dateTimeToStr(v);
    const DateTimeParts p = *platform::decodeDateTime(v);
    // Worked out once up front, because both "monthname" and "monthyear" use it.
    const QString monthName = QString::fromUtf16(kMonthNames[p.month - 1]);
    if (s == u"monthname") {
        return monthName;
    }
    if (s == u"year") {
        return QString::number(p.year);
    }
    if (s == u"month") {
        return QString::number(p.month);
    }
    if (s == u"day") {
        return QString::number(p.day);
    }
    if (s == u"hour") {
        return QString::number(p.hour);
    }
    if (s == u"minute") {
        return QString::number(p.minute);
    }
    if (s == u"second") {
        return QString::number(p.second);
    }
    if (s == u"monthyear") {
        return monthName + u' ' + QString::number(p.year);
    }
    if (s == u"datetimestr") {
        // The year is not padded, but every later part is, so 2017-05-04 09:07:05 gives
        // "20170504090705".
        return QString::number(p.year) + twoDigits(p.month) + twoDigits(p.day) + twoDigits(p.hour) +
               twoDigits(p.minute) + twoDigits(p.second);
    }
    // Date keywords such as "monthend", and unknown keywords, come back as the standard text of
    // the moment getDate picked.
    return standard;
}

QString dateToFriendlyString(TDateTime moment) {
    // One reading of the clock, so a call that runs over midnight still compares with one day.
    const TDateTime current = platform::now();
    const auto p = platform::decodeDateTime(moment);
    const auto today = platform::decodeDateTime(current);
    if (!p || !today) {
        return platform::dateTimeToStr(moment);
    }
    // The time is shown only when the hour or minute is non-zero, so 00:00:45 gets no suffix.
    const QString suffix =
        p->hour != 0 || p->minute != 0
            ? QStringLiteral(", ") + twoDigits(p->hour) + u':' + twoDigits(p->minute)
            : QString();
    const bool sameMonth = p->year == today->year && p->month == today->month;
    if (sameMonth && p->day == today->day) {
        return QStringLiteral("dziś") + suffix;
    }
    // Requires the same month, so on the 1st a moment from the previous month's last day falls
    // through to the later checks.
    if (sameMonth && p->day == today->day - 1) {
        return QStringLiteral("wczoraj") + suffix;
    }
    const std::int32_t seconds = dateTimeToUnix(moment);
    const std::int32_t now = dateTimeToUnix(current);
    // The week ahead wraps with the 32-bit seconds, as they do after 2038.
    const auto weekAhead = static_cast<std::int32_t>(static_cast<std::uint32_t>(now) +
                                                     static_cast<std::uint32_t>(kSecondsPerWeek));
    // Only moments after now and less than 604800 seconds ahead qualify, so tomorrow shows as a
    // weekday name, while a past moment other than today or yesterday does not.
    if (seconds > now && seconds < weekAhead) {
        // The ISO weekday 1..7 minus 1 indexes the Monday-first names.
        return QString::fromUtf16(kWeekdayNames[isoWeekday(*p) - 1]) + suffix;
    }
    return platform::dateTimeToStr(moment);
}

}  // namespace utils::dates
