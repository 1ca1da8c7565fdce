/*
 * Forwards TDYXUtils's date and time helpers unchanged to utils::dates, so their rules are those
 * of that namespace. Keyword dates treat a reference of 0 or less as now. Unix conversions are
 * 32-bit, round half to even and wrap modulo 2^32. The Core Foundation conversions pass through
 * those same 32-bit Unix seconds.
 */
#include "DYXUtils.h"
#include "utils/Dates.h"

using platform::TDateTime;

TDateTime TDYXUtils::getDate(const QString& S, TDateTime D) {
    return utils::dates::getDate(S, D);
}

QString TDYXUtils::getDateS(const QString& S, TDateTime D) {
    return utils::dates::getDateS(S, D);
}

QString TDYXUtils::dateToFriendlyString(TDateTime ds) {
    return utils::dates::dateToFriendlyString(ds);
}

int TDYXUtils::timeStrToInt(const QString& timeS) {
    return utils::dates::timeStrToInt(timeS);
}

double TDYXUtils::timeStrToFloat(const QString& timeS) {
    return utils::dates::timeStrToFloat(timeS);
}

TDateTime TDYXUtils::timeStrToOrvelTime(const QString& timeS) {
    return utils::dates::timeStrToOrvelTime(timeS);
}

QString TDYXUtils::timeIntervalToStr(double timeInterval, bool withMS) {
    return utils::dates::timeIntervalToStr(timeInterval, withMS);
}

QString TDYXUtils::orvelTimeIntervalToStr(TDateTime timeInterval, bool withMS) {
    return utils::dates::orvelTimeIntervalToStr(timeInterval, withMS);
}

// This is the 64-bit difference of the two 32-bit Unix values, start minus stop, divided by 86400
// and truncated toward zero. Start 2 days 5 hours after stop gives 2; start 5 hours before stop
// gives 0.
int TDYXUtils::DaysBetween(TDateTime Start, TDateTime Stop) {
    return utils::dates::daysBetween(Start, Stop);
}

int TDYXUtils::DaysInMonth(TDateTime D) {
    return utils::dates::daysInMonth(D);
}

// The two dates may come in either order, because the earlier one is picked first.
int TDYXUtils::AgeCalc(TDateTime D1, TDateTime D2) {
    return utils::dates::ageCalc(D1, D2);
}

// A value after 2038-01-19 03:14:07 wraps to a negative number instead of failing.
std::int32_t TDYXUtils::DateTimeToUnix(TDateTime ConvDate) {
    return utils::dates::dateTimeToUnix(ConvDate);
}

TDateTime TDYXUtils::UnixToDateTime(std::int32_t USec) {
    return utils::dates::unixToDateTime(USec);
}

std::int32_t TDYXUtils::CFAbsoluteTimeToUnix(double D) {
    return utils::dates::cfAbsoluteTimeToUnix(D);
}

TDateTime TDYXUtils::CFAbsoluteTimeToDateTime(double D) {
    return utils::dates::cfAbsoluteTimeToDateTime(D);
}

QString TDYXUtils::CFAbsoluteTimeToDateTimeStr(double D) {
    return utils::dates::cfAbsoluteTimeToDateTimeStr(D);
}

QString TDYXUtils::CFAbsoluteTimeToDateStr(double D) {
    return utils::dates::cfAbsoluteTimeToDateStr(D);
}

QString TDYXUtils::DateTimeToIso8601(TDateTime Value) {
    return utils::dates::dateTimeToIso8601(Value);
}

TDateTime TDYXUtils::DateTimeFromIso8601(const QString& Value) {
    return utils::dates::dateTimeFromIso8601(Value);
}
