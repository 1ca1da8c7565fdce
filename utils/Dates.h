#pragma once

#include <QString>
#include <cstdint>

#include "platform/DateTime.h"

// Dates and times on local wall-clock values (platform::TDateTime). "Now" is platform::now();
// the standard text of a value is platform::dateTimeToStr under the process-wide format settings.
// Texts of values outside 0001-01-01 .. 9999-12-31 raise EConvertError; nothing else here raises
// except the ISO 8601 conversions.
namespace utils::dates {

using platform::TDateTime;

// The moment a keyword names, relative to the reference day (now when reference <= 0):
// "daystart", "dayend", "monthstart", "monthend", "yearstart", "yearend", "todaystart",
// "todayend", "yesterdaystart", "yesterdayend", "month<1..12>start", "month<1..12>end", in any
// case. Ends of days are at 23:59:59.059, which stored reports compare against. Any other
// keyword, and a reference outside the calendar, give the reference itself.
TDateTime getDate(const QString& keyword, TDateTime reference);
// The standard text of getDate, or for "monthname", "year", "month", "day", "hour", "minute",
// "second", "monthyear" and "datetimestr" that part of the reference moment ("Maj", "2017",
// "Maj 2017", "20170504090705").
QString getDateS(const QString& keyword, TDateTime reference);
// "dziś" or "wczoraj" (within the same month only), the weekday name for a moment within the
// coming seven days, else the standard text; ", hh:nn" follows unless the time is 00:00.
QString dateToFriendlyString(TDateTime moment);

// Hours, minutes and seconds from the characters 1-2, 4-5 and 7-8 (and hundredths from 10-11
// for the float); an unreadable piece counts as 0.
int timeStrToInt(const QString& text);
double timeStrToFloat(const QString& text);
// The seconds as a fraction of a day: whole seconds for an 8-character text.
TDateTime timeStrToOrvelTime(const QString& text);

// "hh:nn:ss" or "hh:nn:ss:cc" (hundredths), every part truncated; hours may take more digits.
QString timeIntervalToStr(double seconds, bool withHundredths);
QString orvelTimeIntervalToStr(TDateTime days, bool withHundredths);

// Whole 86400-second spans from stop to start (negative when start is earlier).
int daysBetween(TDateTime start, TDateTime stop);
// 28 to 31; 0 outside the calendar.
int daysInMonth(TDateTime date);
// Whole years between the two days, in either order; times of day play no part.
int ageCalc(TDateTime first, TDateTime second);

// 32-bit Unix seconds with no time zone applied: rounded half to even, then wrapped modulo 2^32
// (before 1901-12-13 20:45:52 and after 2038-01-19 03:14:07); a value that is not finite
// gives 0.
std::int32_t dateTimeToUnix(TDateTime value);
TDateTime unixToDateTime(std::int32_t seconds);
// Core Foundation absolute time: seconds since 2001-01-01 00:00:00.
std::int32_t cfAbsoluteTimeToUnix(double seconds);
TDateTime cfAbsoluteTimeToDateTime(double seconds);
QString cfAbsoluteTimeToDateTimeStr(double seconds);
QString cfAbsoluteTimeToDateStr(double seconds);

// "yyyy-mm-ddThh:nn:ss.zzz" and the local zone's offset at that local time ("Z", "+02:00",
// "-05:00"; the standard-time offset for a time that occurs twice). Raises ELocalTimeInvalid for
// a time the clock skips.
QString dateTimeToIso8601(TDateTime local);
// Reads "yyyy-mm-dd", optionally followed by "Thh:nn:ss", a fraction of a second (cut to
// milliseconds) and a zone ("Z", "+hh:nn" or "-hh:nn" up to 14:00); no zone is UTC. The result
// is the local time at the instant the text names. Raises EConvertError for any other text and
// for an instant whose local time lies outside the calendar.
TDateTime dateTimeFromIso8601(const QString& text);

}  // namespace utils::dates
