#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

#include "FormatSettings.h"

namespace platform {

// Days since 1899-12-30 in the integer part, the time of day in the fraction.
using TDateTime = double;

inline constexpr double kUnixDateDelta = 25569.0;  // 1970-01-01
inline constexpr std::int64_t kMSecsPerDay = 86'400'000;
inline constexpr std::int64_t kDateDelta = 693'594;  // days from 0001-01-01 to 1899-12-30

struct DateTimeParts {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
    int dayOfWeek = 0;  // 1 = Sunday ... 7 = Saturday
};

bool isLeapYear(int year);
int daysInMonth(int year, int month);

// Empty when the parts do not form a date from 0001-01-01 to 9999-12-31 (or a valid time).
std::optional<TDateTime> encodeDate(int year, int month, int day);
std::optional<TDateTime> encodeTime(int hour, int minute, int second, int msec);

// Days counted from 0001-01-01 (day 1) as the platform's time stamps count them.
std::optional<TDateTime> dateFromDayNumber(std::int64_t dayNumber);

// Empty when the value lies outside 0001-01-01 .. 9999-12-31 or is not finite.
std::optional<DateTimeParts> decodeDateTime(TDateTime value);

// The wall-clock fields of a QDateTime (its date and time as they read, whatever its zone) and
// back; toQDateTime gives local time, or an invalid QDateTime outside the date range.
TDateTime fromQDateTime(const QDateTime& local);
QDateTime toQDateTime(TDateTime value);

// The value's wall-clock fields counted as milliseconds from 1970-01-01 00:00:00.000 (no zone is
// applied), and back. Days before 1899-12-30 count their time of day forward from midnight as
// all others do (-1.25 is 1899-12-29 06:00). Empty outside 0001-01-01 .. 9999-12-31.
std::optional<std::int64_t> toUnixMSecs(TDateTime value);
std::optional<TDateTime> fromUnixMSecs(std::int64_t msecs);

// The local date and time with millisecond resolution, read from the process-wide clock (the
// system's unless a ClockOverride of platform/Clock.h is in force).
TDateTime now();

// The runtime's date-time patterns. Letters in either case; a run of the same character (in the
// same case) is one specifier:
//   y yy: two-digit year; yyy and longer: four-digit year
//   m mm: month, mm with a leading zero; mmm short and mmmm (or longer) long month name; right
//         after an h or hh (only other letters reset that) m and mm are minutes instead
//   d dd: day; ddd short, dddd long day name; ddddd the short date format; dddddd (or longer)
//         the long date format; aaa short and aaaa long day name
//   h hh: hour, 12-hour when the next "a" after it (outside quotes, before the next h) starts
//         am/pm, a/p or ampm; n nn: minutes; s ss: seconds; z zz zzz: milliseconds, zero-filled
//         to the run's length up to 3
//   am/pm, a/p: "am"/"pm", "a"/"p" in the case written; ampm: fs.TimeAMString/TimePMString
//   c: the short date format, then a blank and the long time format unless the time is
//      00:00:00.000; t: the short time format; tt: the long time format
//   /: fs.DateSeparator; ":": fs.TimeSeparator; '...' and "...": text as written
// Everything else is copied. An empty pattern means "c". Formats nest two levels deep at most.
// Throws EConvertError for a value outside the date range.
QString formatDateTime(QStringView pattern, TDateTime value,
                       const FormatSettings& fs = formatSettings());

// The standard texts: the short date format; the long time format; and the "c" pattern.
QString dateToStr(TDateTime value, const FormatSettings& fs = formatSettings());
QString timeToStr(TDateTime value, const FormatSettings& fs = formatSettings());
QString dateTimeToStr(TDateTime value, const FormatSettings& fs = formatSettings());

}  // namespace platform
