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

TDateTime fromQDateTime(const QDateTime& local);
QDateTime toQDateTime(TDateTime value);
TDateTime now();

// FormatDateTime-style patterns: y yy yyyy, m mm mmm mmmm (minutes after h), d dd ddd dddd,
// h hh, n nn, s ss, z zzz, am/pm, ampm, "/" date separator, ":" time separator, quoted text.
// Throws EConvertError for a value outside the date range.
QString formatDateTime(QStringView pattern, TDateTime value,
                       const FormatSettings& fs = formatSettings());

}  // namespace platform
