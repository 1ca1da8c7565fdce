/*
 * Tests the date helpers of TDYXUtils: keyword dates and texts, friendly Polish texts relative to
 * now, time texts and intervals, day counting and ages, the Unix and Core Foundation epochs, and
 * writing and reading ISO 8601. Moments are TDateTime day counts that at() builds from local
 * wall-clock parts. The Dates fixture fixes the format settings to yyyy-mm-dd and hh:nn:ss with a
 * Polish user locale, and its guards put both back. Zone-dependent tests repeat under
 * ScopedTimeZone for several zones and pin now with ClockOverride, so results must not depend on
 * the machine's zone or clock. The ISO tests also walk every quarter hour of 2026 and the minutes
 * around each clock change in two zones.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Exception.h"
#include "platform/FormatSettingsGuard.h"
#include "platform/UserLocale.h"
#include "support/ScopedTimeZone.h"
#include "utils/DYXUtils.h"

using platform::TDateTime;

namespace {

// A local wall-clock value on or after 1899-12-30.
TDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    // Adds the day number and the time fraction; for example, at(1970, 1, 1) is day 25569 and
    // at(1970, 1, 2, 12) is 25570.5.
    return *platform::encodeDate(y, mo, d) + *platform::encodeTime(h, mi, s, ms);
}

// A zone with no offset, one with European summer time and one with North American rules, so a
// result that depended on the zone would differ between them.
constexpr std::array<const char*, 3> kZones{"UTC", "Europe/Warsaw", "America/New_York"};

// The converter's format settings and a Polish user, put back when the test ends.
class Dates : public ::testing::Test {
  protected:
    // Separators and formats are set so that every formatted date in these tests reads as
    // yyyy-mm-dd hh:nn:ss.
    Dates() {
        platform::FormatSettings& fs = settings_.settings();
        fs.DateSeparator = u'-';
        fs.TimeSeparator = u':';
        fs.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
        fs.LongDateFormat = QStringLiteral("yyyy-mm-dd");
        fs.ShortTimeFormat = QStringLiteral("hh:nn:ss");
        fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    }

    // The guard restores the previous settings when the fixture is destroyed.
    platform::FormatSettingsGuard settings_;
    platform::UserLocaleOverride locale_{QLocale(QLocale::Polish, QLocale::Poland)};
};

// ----- keywords -----

struct KeywordCase {
    const char* keyword;
    // The moment the keyword is resolved against; the cases show that 0 or a negative value stands
    // for now.
    TDateTime reference;
    TDateTime moment;
};

void PrintTo(const KeywordCase& c, std::ostream* os) {
    *os << '"' << c.keyword << "\" at " << c.reference;
}

// Runs each keyword case with the Dates fixture's settings and locale.
class GetDate : public Dates, public ::testing::WithParamInterface<KeywordCase> {};

TEST_P(GetDate, GivesTheMomentTheKeywordNamesInEveryZone) {
    for (const char* zone : kZones) {
        const ScopedTimeZone tz(zone);
        // Now is pinned to 2001-01-01, so cases without a reference have a fixed answer in every
        // zone.
        const platform::ClockOverride clock(at(2001, 1, 1));
        EXPECT_EQ(TDYXUtils::getDate(QString::fromUtf8(GetParam().keyword), GetParam().reference),
                  GetParam().moment)
            << zone;
    }
}

// Every time part is set, so a keyword that keeps the day must clear all of them.
const TDateTime kMay4 = at(2017, 5, 4, 9, 7, 5, 321);

// Every end falls on the last day at 23:59:59.059, not .999. February ends on the 29th in 2016 and
// 2100's February on the 28th, and a reference later than that end still gives it. monthNstart and
// monthNend name month N of the reference's year, and keywords match in any case.
INSTANTIATE_TEST_SUITE_P(
    Keywords, GetDate,
    ::testing::Values(
        KeywordCase{"monthend", at(2016, 2, 1), at(2016, 2, 29, 23, 59, 59, 59)},
        KeywordCase{"monthend", at(2016, 2, 15, 12), at(2016, 2, 29, 23, 59, 59, 59)},
        KeywordCase{"monthend", at(2016, 2, 29, 23, 59, 59, 999), at(2016, 2, 29, 23, 59, 59, 59)},
        KeywordCase{"monthend", at(2017, 2, 10), at(2017, 2, 28, 23, 59, 59, 59)},
        KeywordCase{"yesterdaystart", at(2017, 3, 1, 10), at(2017, 2, 28)},
        KeywordCase{"yesterdayend", at(2017, 1, 1, 10), at(2016, 12, 31, 23, 59, 59, 59)},
        KeywordCase{"yesterdayend", at(2016, 3, 1), at(2016, 2, 29, 23, 59, 59, 59)},
        KeywordCase{"daystart", kMay4, at(2017, 5, 4)},
        KeywordCase{"dayend", kMay4, at(2017, 5, 4, 23, 59, 59, 59)},
        KeywordCase{"todaystart", kMay4, at(2017, 5, 4)},
        KeywordCase{"todayend", kMay4, at(2017, 5, 4, 23, 59, 59, 59)},
        KeywordCase{"monthstart", kMay4, at(2017, 5, 1)},
        KeywordCase{"monthend", kMay4, at(2017, 5, 31, 23, 59, 59, 59)},
        KeywordCase{"yearstart", kMay4, at(2017, 1, 1)},
        KeywordCase{"yearend", kMay4, at(2017, 12, 31, 23, 59, 59, 59)},
        KeywordCase{"MonthStart", kMay4, at(2017, 5, 1)},
        KeywordCase{"YESTERDAYEND", kMay4, at(2017, 5, 3, 23, 59, 59, 59)},
        KeywordCase{"month1start", kMay4, at(2017, 1, 1)},
        KeywordCase{"month12start", kMay4, at(2017, 12, 1)},
        KeywordCase{"month4end", kMay4, at(2017, 4, 30, 23, 59, 59, 59)},
        KeywordCase{"Month10End", kMay4, at(2017, 10, 31, 23, 59, 59, 59)},
        KeywordCase{"month2end", at(2016, 7, 7), at(2016, 2, 29, 23, 59, 59, 59)},
        KeywordCase{"month2end", at(2100, 7, 7), at(2100, 2, 28, 23, 59, 59, 59)},
        // Nothing else matches: the reference comes back.
        KeywordCase{"month0start", kMay4, kMay4}, KeywordCase{"month02end", kMay4, kMay4},
        KeywordCase{"month13start", kMay4, kMay4}, KeywordCase{" monthstart", kMay4, kMay4},
        KeywordCase{"monthstar", kMay4, kMay4}, KeywordCase{"monthname", kMay4, kMay4},
        KeywordCase{"", kMay4, kMay4},
        // Before the first day the time of day counts backwards: 1899-12-29 23:59:59.059.
        KeywordCase{"yesterdaystart", at(1899, 12, 30, 6), -1.0},
        KeywordCase{"yesterdayend", at(1899, 12, 30, 6), -1.0 - 86'399'059 / 86'400'000.0},
        // A reference outside the calendar cannot be split.
        KeywordCase{"daystart", 3e6, 3e6},
        // No reference: now, read from the clock.
        KeywordCase{"DAYSTART", 0, at(2001, 1, 1)},
        KeywordCase{"yesterdaystart", -5, at(2000, 12, 31)}, KeywordCase{"", 0, at(2001, 1, 1)}));

TEST_F(Dates, NowIsReadForNoReference) {
    const platform::ClockOverride clock(kMay4);
    // Reference 0 reads the clock, so DAYSTART gives midnight of kMay4, and an empty or unknown
    // keyword gives kMay4 itself; -1 counts as no reference too.
    EXPECT_EQ(TDYXUtils::getDate(QStringLiteral("DAYSTART"), 0), at(2017, 5, 4));
    EXPECT_EQ(TDYXUtils::getDate(QString(), 0), kMay4);
    EXPECT_EQ(TDYXUtils::getDate(QStringLiteral("unknown"), -1), kMay4);
    EXPECT_EQ(TDYXUtils::getDateS(QStringLiteral("datetimestr"), 0),
              QStringLiteral("20170504090705"));
}

TEST_F(Dates, EveryEndOfDayIsAt59Milliseconds) {
    const platform::ClockOverride clock(kMay4);
    for (const char* keyword : {"dayend", "todayend", "monthend", "yearend", "yesterdayend",
                                "month1end", "month2end", "month6end", "month12end"}) {
        // With reference 0, every end is taken relative to the pinned now.
        const TDateTime end = TDYXUtils::getDate(QString::fromLatin1(keyword), 0);
        const auto p = platform::decodeDateTime(end);
        ASSERT_TRUE(p) << keyword;
        EXPECT_EQ((std::array{p->hour, p->minute, p->second, p->msec}),
                  (std::array{23, 59, 59, 59}))
            << keyword;
        // The exact value stored reports hold: the day plus 86399059 ms.
        EXPECT_EQ(end, std::floor(end) + 86'399'059 / 86'400'000.0) << keyword;
    }
}

struct KeywordTextCase {
    const char* keyword;
    const char* text;
};

void PrintTo(const KeywordTextCase& c, std::ostream* os) {
    *os << '"' << c.keyword << '"';
}

class GetDateS : public Dates, public ::testing::WithParamInterface<KeywordTextCase> {};

TEST_P(GetDateS, GivesTheStandardTextOrAPartOfTheReference) {
    // The reference is 2017-05-04 09:07:05 in every case.
    EXPECT_EQ(TDYXUtils::getDateS(QString::fromUtf8(GetParam().keyword), at(2017, 5, 4, 9, 7, 5)),
              QString::fromUtf8(GetParam().text));
}

// Keywords for a single part give it without padding ("5", "9"), and month names come out in
// Polish. Moment keywords are formatted with the fixture's settings, with the time dropped at
// midnight. An unknown keyword such as "days" gives the whole reference.
INSTANTIATE_TEST_SUITE_P(
    Keywords, GetDateS,
    ::testing::Values(
        KeywordTextCase{"datetimestr", "20170504090705"}, KeywordTextCase{"month", "5"},
        KeywordTextCase{"monthyear", "Maj 2017"}, KeywordTextCase{"MonthName", "Maj"},
        KeywordTextCase{"year", "2017"}, KeywordTextCase{"day", "4"}, KeywordTextCase{"hour", "9"},
        KeywordTextCase{"minute", "7"}, KeywordTextCase{"second", "5"},
        KeywordTextCase{"daystart", "2017-05-04"}, KeywordTextCase{"monthstart", "2017-05-01"},
        KeywordTextCase{"monthend", "2017-05-31 23:59:59"},
        KeywordTextCase{"yesterdayend", "2017-05-03 23:59:59"},
        KeywordTextCase{"month12start", "2017-12-01"}, KeywordTextCase{"", "2017-05-04 09:07:05"},
        KeywordTextCase{"days", "2017-05-04 09:07:05"}));

TEST_F(Dates, MonthNamesAreNominativeAndTheTextFollowsTheSettings) {
    // Both MONTHNAME and monthyear must give these forms for every month.
    const std::array<const char*, 12> names{"Styczeń",  "Luty",        "Marzec",   "Kwiecień",
                                            "Maj",      "Czerwiec",    "Lipiec",   "Sierpień",
                                            "Wrzesień", "Październik", "Listopad", "Grudzień"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(TDYXUtils::getDateS(QStringLiteral("MONTHNAME"), at(2017, m, 28)),
                  QString::fromUtf8(names[m - 1]));
        EXPECT_EQ(TDYXUtils::getDateS(QStringLiteral("monthyear"), at(1999, m, 1)),
                  QString::fromUtf8(names[m - 1]) + QStringLiteral(" 1999"));
    }
    // datetimestr is yyyymmddhhnnss with zero padding, even in 1900.
    EXPECT_EQ(TDYXUtils::getDateS(QStringLiteral("datetimestr"), at(1900, 1, 2, 3, 4, 5)),
              QStringLiteral("19000102030405"));
    // The text follows the settings changed here: a short date of d/m/yy with "." as the separator
    // and a long time of h:nn, so the end of May 2017 reads 31.5.17 23:59.
    settings_.settings().ShortDateFormat = QStringLiteral("d/m/yy");
    settings_.settings().DateSeparator = u'.';
    settings_.settings().LongTimeFormat = QStringLiteral("h:nn");
    EXPECT_EQ(TDYXUtils::getDateS(QStringLiteral("monthend"), at(2017, 5, 4)),
              QStringLiteral("31.5.17 23:59"));
    EXPECT_EQ(TDYXUtils::getDateS(QStringLiteral("monthstart"), at(2017, 5, 4)),
              QStringLiteral("1.5.17"));
}

// ----- friendly texts -----

struct FriendlyCase {
    const char* label;
    TDateTime moment;
    const char* text;
};

void PrintTo(const FriendlyCase& c, std::ostream* os) {
    *os << c.label;
}

class FriendlyText : public Dates, public ::testing::WithParamInterface<FriendlyCase> {};

// Now is Thursday 2017-05-04 14:30.
TEST_P(FriendlyText, NamesTodayYesterdayAndTheComingWeek) {
    for (const char* zone : kZones) {
        const ScopedTimeZone tz(zone);
        // Now stays the same local wall-clock time in every zone, so the texts must depend only on
        // local days and times.
        const platform::ClockOverride clock(at(2017, 5, 4, 14, 30));
        EXPECT_EQ(TDYXUtils::dateToFriendlyString(GetParam().moment),
                  QString::fromUtf8(GetParam().text))
            << zone;
    }
}

// Today and yesterday read "dziś" and "wczoraj"; from tomorrow up to, but not including, a week
// after now, moments get the weekday name. The time follows after a comma unless it is 00:00,
// where seconds alone do not count. Anything else, such as two days ago or exactly a week ahead,
// falls back to the standard text, with the time dropped at midnight.
INSTANTIATE_TEST_SUITE_P(
    Moments, FriendlyText,
    ::testing::Values(
        FriendlyCase{"today_midnight", at(2017, 5, 4), "dziś"},
        FriendlyCase{"today_seconds_only", at(2017, 5, 4, 0, 0, 30), "dziś"},
        FriendlyCase{"today_afternoon", at(2017, 5, 4, 14, 5), "dziś, 14:05"},
        FriendlyCase{"today_later", at(2017, 5, 4, 23, 59, 59), "dziś, 23:59"},
        FriendlyCase{"today_minute_only", at(2017, 5, 4, 0, 7), "dziś, 00:07"},
        FriendlyCase{"yesterday", at(2017, 5, 3, 14, 5), "wczoraj, 14:05"},
        FriendlyCase{"yesterday_midnight", at(2017, 5, 3), "wczoraj"},
        FriendlyCase{"tomorrow", at(2017, 5, 5, 10, 30), "piątek, 10:30"},
        FriendlyCase{"two_days_ahead", at(2017, 5, 6), "sobota"},
        FriendlyCase{"three_days_ahead", at(2017, 5, 7, 9, 5), "niedziela, 09:05"},
        FriendlyCase{"four_days_ahead", at(2017, 5, 8, 12), "poniedziałek, 12:00"},
        FriendlyCase{"five_days_ahead", at(2017, 5, 9, 12), "wtorek, 12:00"},
        FriendlyCase{"six_days_ahead", at(2017, 5, 10, 12), "środa, 12:00"},
        FriendlyCase{"just_under_a_week", at(2017, 5, 11, 14, 29, 59), "czwartek, 14:29"},
        FriendlyCase{"a_week_exactly", at(2017, 5, 11, 14, 30), "2017-05-11 14:30:00"},
        FriendlyCase{"two_days_ago", at(2017, 5, 2, 10), "2017-05-02 10:00:00"},
        FriendlyCase{"last_week", at(2017, 4, 28), "2017-04-28"},
        FriendlyCase{"a_year_ago", at(2016, 5, 4, 14, 30), "2016-05-04 14:30:00"},
        FriendlyCase{"yesterday_a_month_ago", at(2017, 4, 3, 8), "2017-04-03 08:00:00"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(Dates, FriendlyTextsAtMonthEndsAndThe2038Wrap) {
    {
        const platform::ClockOverride clock(at(2017, 6, 1, 9));
        EXPECT_EQ(TDYXUtils::dateToFriendlyString(at(2017, 5, 31, 20)),
                  QStringLiteral("2017-05-31 20:00:00"));
    }
    {
        const platform::ClockOverride clock(at(2038, 1, 10, 12));
        // Eight days before the 2038 limit the weekday names still work: two days ahead is
        // Tuesday.
        EXPECT_EQ(TDYXUtils::dateToFriendlyString(at(2038, 1, 12, 12)),
                  QStringLiteral("wtorek, 12:00"));
    }
    // Within a week of 2038-01-19 03:14:07 now plus seven days wraps past the 32-bit seconds,
    // and past it the moment's own seconds do: no weekday names.
    const platform::ClockOverride clock(at(2038, 1, 18, 12));
    EXPECT_EQ(TDYXUtils::dateToFriendlyString(at(2038, 1, 19, 3, 14)),
              QStringLiteral("2038-01-19 03:14:00"));
    EXPECT_EQ(TDYXUtils::dateToFriendlyString(at(2038, 1, 20, 12)),
              QStringLiteral("2038-01-20 12:00:00"));
    // A moment outside the calendar raises EConvertError.
    EXPECT_THROW(TDYXUtils::dateToFriendlyString(1e7), platform::EConvertError);
}

// ----- time texts and intervals -----

struct TimeTextCase {
    const char* text;
    int seconds;
    double exact;
    double fractionOfDay;
};

void PrintTo(const TimeTextCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class TimeText : public ::testing::TestWithParam<TimeTextCase> {};

// Each text is read three ways: as whole seconds, as seconds with a fraction, and as a fraction of
// a day, the seconds divided by 86400.
TEST_P(TimeText, ReadsPiecesAtFixedPlaces) {
    const QString text = QString::fromLatin1(GetParam().text);
    EXPECT_EQ(TDYXUtils::timeStrToInt(text), GetParam().seconds);
    EXPECT_EQ(TDYXUtils::timeStrToFloat(text), GetParam().exact);
    EXPECT_EQ(TDYXUtils::timeStrToOrvelTime(text), GetParam().fractionOfDay);
}

// Hours, minutes and seconds come from positions 0-1, 3-4 and 6-7, whatever the separators, and
// pieces that are not decimal numbers count as 0. The digits from position 9 on are hundredths, so
// ".5" is 5 hundredths and ".50" is 50. For example, "99:99:99" is 99 * 3600 + 99 * 60 + 99 =
// 362439, and "12" alone is 12 hours.
INSTANTIATE_TEST_SUITE_P(
    Texts, TimeText,
    ::testing::Values(TimeTextCase{"01:02:03", 3723, 3723, 3723 / 86400.0},
                      // "1:" and "2:" are no numbers; only "3" is read.
                      TimeTextCase{"1:02:03", 3, 3, 3 / 86400.0},
                      TimeTextCase{"12:00:00", 43200, 43200, 0.5},
                      TimeTextCase{"12:00:00.50", 43200, 43200.5, 43200.5 / 86400},
                      TimeTextCase{"12:00:00.5", 43200, 43200.05, 43200.05 / 86400},
                      TimeTextCase{"12:00:00:75", 43200, 43200.75, 43200.75 / 86400},
                      TimeTextCase{"12:00:00.", 43200, 43200, 0.5},
                      TimeTextCase{"12-34-56", 45296, 45296, 45296 / 86400.0},
                      TimeTextCase{"99:99:99", 362439, 362439, 362439 / 86400.0},
                      TimeTextCase{"-1:00:00", -3600, -3600, -3600 / 86400.0},
                      TimeTextCase{"ab:cd:ef", 0, 0, 0},
                      TimeTextCase{"$1:x2:03", 3, 3, 3 / 86400.0},
                      TimeTextCase{"12", 43200, 43200, 0.5}, TimeTextCase{"", 0, 0, 0}));

struct IntervalCase {
    double seconds;
    bool withHundredths;
    const char* text;
};

void PrintTo(const IntervalCase& c, std::ostream* os) {
    *os << c.seconds << (c.withHundredths ? " with hundredths" : "");
}

class Interval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(Interval, TruncatesEveryPart) {
    EXPECT_EQ(TDYXUtils::timeIntervalToStr(GetParam().seconds, GetParam().withHundredths),
              QString::fromLatin1(GetParam().text));
}

// Hours, minutes, seconds and, if asked for, hundredths are each truncated and zero-padded to two
// digits, while hours may go past 99. For example, 12345678.9 s is 3429 h (12344400 s), 21 min, 18
// s and 90 hundredths. 0.29 gives 28 because 0.29 * 100 lies just under 29.
INSTANTIATE_TEST_SUITE_P(
    Seconds, Interval,
    ::testing::Values(
        // The double nearest to 3723.45 lies just below it.
        IntervalCase{3723.45, true, "01:02:03:44"}, IntervalCase{3723.5, true, "01:02:03:50"},
        IntervalCase{59, false, "00:00:59"}, IntervalCase{59, true, "00:00:59:00"},
        IntervalCase{360000, false, "100:00:00"}, IntervalCase{0, true, "00:00:00:00"},
        IntervalCase{86399.99, true, "23:59:59:99"}, IntervalCase{0.29, true, "00:00:00:28"},
        IntervalCase{1.005, true, "00:00:01:00"}, IntervalCase{12345678.9, true, "3429:21:18:90"},
        // Negative parts get the "0" as well; a zero part has no sign.
        IntervalCase{-3723.5, true, "0-1:0-2:0-3:0-50"},
        IntervalCase{-0.5, true, "00:00:00:0-50"}));

TEST(IntervalDays, AreSecondsTimes86400) {
    // Day fractions are multiplied by 86400 first: 0.1 day is 8640 s, that is 02:24:00, and 1.5
    // days is 36 hours.
    EXPECT_EQ(TDYXUtils::orvelTimeIntervalToStr(0.5, false), QStringLiteral("12:00:00"));
    EXPECT_EQ(TDYXUtils::orvelTimeIntervalToStr(1.5, true), QStringLiteral("36:00:00:00"));
    EXPECT_EQ(TDYXUtils::orvelTimeIntervalToStr(0.1, true), QStringLiteral("02:24:00:00"));
    EXPECT_EQ(TDYXUtils::orvelTimeIntervalToStr(3723.5 / 86400, true),
              QStringLiteral("01:02:03:50"));
    // Reading a time text as a day fraction and formatting it again gives back the same text.
    EXPECT_EQ(TDYXUtils::orvelTimeIntervalToStr(
                  TDYXUtils::timeStrToOrvelTime(QStringLiteral("01:02:03")), false),
              QStringLiteral("01:02:03"));
}

// ----- counting and epochs -----

TEST(DateCounting, DaysBetweenCountsWhole86400SecondSpans) {
    // Whole days are counted by truncating the signed difference toward zero: 23 hours give 0, and
    // the order of the arguments sets the sign.
    EXPECT_EQ(TDYXUtils::DaysBetween(at(2017, 5, 4), at(2017, 5, 1)), 3);
    EXPECT_EQ(TDYXUtils::DaysBetween(at(2017, 5, 1), at(2017, 5, 4)), -3);
    EXPECT_EQ(TDYXUtils::DaysBetween(at(2017, 5, 4, 10), at(2017, 5, 3, 11)), 0);
    EXPECT_EQ(TDYXUtils::DaysBetween(at(2017, 5, 4), at(2017, 5, 3, 0, 0, 1)), 0);
    EXPECT_EQ(TDYXUtils::DaysBetween(at(2017, 5, 4), at(2016, 5, 4)), 365);
    // Beyond 2038-01-19 the seconds have wrapped by 2^32.
    EXPECT_EQ(TDYXUtils::DaysBetween(at(2038, 1, 20), at(2038, 1, 18)), 2 - 49710);
}

TEST(DateCounting, DaysInMonthAndAge) {
    // The month of the given moment decides, with century leap rules: February has 28 days in 1900
    // and 29 in 2000, and a moment outside the calendar gives 0.
    EXPECT_EQ(TDYXUtils::DaysInMonth(at(2016, 2, 10)), 29);
    EXPECT_EQ(TDYXUtils::DaysInMonth(at(2017, 2, 10)), 28);
    EXPECT_EQ(TDYXUtils::DaysInMonth(at(1900, 2, 1)), 28);
    EXPECT_EQ(TDYXUtils::DaysInMonth(at(2000, 2, 29, 23, 59)), 29);
    EXPECT_EQ(TDYXUtils::DaysInMonth(at(2017, 4, 30, 23, 59)), 30);
    EXPECT_EQ(TDYXUtils::DaysInMonth(at(2017, 12, 1)), 31);
    EXPECT_EQ(TDYXUtils::DaysInMonth(1e7), 0);

    struct Age {
        TDateTime earlier;
        TDateTime later;
        int years;
    };
    // Full years between the two moments, in either order, by date alone: a birthday reached on
    // the later date counts whatever the hours, and 29 February is passed only on 1 March in a
    // common year.
    for (const Age& a :
         {Age{at(2000, 5, 4), at(2017, 5, 4), 17}, Age{at(2000, 5, 5), at(2017, 5, 4), 16},
          Age{at(2000, 5, 4, 23), at(2017, 5, 4, 1), 17}, Age{at(2000, 6, 1), at(2017, 5, 31), 16},
          Age{at(2000, 2, 29), at(2017, 2, 28), 16}, Age{at(2000, 2, 29), at(2017, 3, 1), 17},
          Age{at(2017, 5, 4), at(2017, 5, 4, 12), 0}}) {
        EXPECT_EQ(TDYXUtils::AgeCalc(a.earlier, a.later), a.years);
        EXPECT_EQ(TDYXUtils::AgeCalc(a.later, a.earlier), a.years);
    }
}

TEST(Epochs, UnixSecondsAreThirtyTwoBitsWithoutTimeZone) {
    for (const char* zone : kZones) {
        const ScopedTimeZone tz(zone);
        // The TDateTime is taken as UTC wall time, so every zone gives the same seconds.
        EXPECT_EQ(TDYXUtils::DateTimeToUnix(at(1970, 1, 1)), 0);
        EXPECT_EQ(TDYXUtils::DateTimeToUnix(at(2017, 5, 4, 12, 34, 56)), 1493901296);
        // 86400 s after the epoch is day 25569 + 1 = 25570.
        EXPECT_EQ(TDYXUtils::UnixToDateTime(86400), 25570.0);
        EXPECT_DOUBLE_EQ(TDYXUtils::UnixToDateTime(1493901296), at(2017, 5, 4, 12, 34, 56));
    }
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // Seconds are wrapped to 32 bits: one second past INT32_MAX becomes INT32_MIN, and one second
    // before INT32_MIN becomes INT32_MAX.
    EXPECT_EQ(TDYXUtils::DateTimeToUnix(at(2038, 1, 19, 3, 14, 7)), kMax);
    EXPECT_EQ(TDYXUtils::DateTimeToUnix(at(2038, 1, 19, 3, 14, 8)), kMin);
    EXPECT_EQ(TDYXUtils::DateTimeToUnix(at(1901, 12, 13, 20, 45, 52)), kMin);
    EXPECT_EQ(TDYXUtils::DateTimeToUnix(at(1901, 12, 13, 20, 45, 51)), kMax);
    // 2106-02-07 06:28:16 is 2^32 seconds, 49710 days plus 23296 s, after the epoch, so it wraps
    // to 0.
    EXPECT_EQ(TDYXUtils::DateTimeToUnix(at(2106, 2, 7, 6, 28, 16)), 0);
    // Within half a millisecond: the division rounds differently from the day and time parts.
    EXPECT_NEAR(TDYXUtils::UnixToDateTime(kMax), at(2038, 1, 19, 3, 14, 7), 0.5 / 86'400'000);
    EXPECT_NEAR(TDYXUtils::UnixToDateTime(kMin), at(1901, 12, 13, 20, 45, 52), 0.5 / 86'400'000);
    EXPECT_EQ(TDYXUtils::DateTimeToUnix(TDYXUtils::UnixToDateTime(kMin)), kMin);
    EXPECT_EQ(TDYXUtils::DateTimeToUnix(TDYXUtils::UnixToDateTime(-1)), -1);
    // Milliseconds round to the nearest second: 499 ms stays 0 and 501 ms gives 1.
    EXPECT_EQ(TDYXUtils::DateTimeToUnix(at(1970, 1, 1, 0, 0, 0, 499)), 0);
    EXPECT_EQ(TDYXUtils::DateTimeToUnix(at(1970, 1, 1, 0, 0, 0, 501)), 1);
    // NaN and infinity give 0.
    EXPECT_EQ(TDYXUtils::DateTimeToUnix(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(TDYXUtils::DateTimeToUnix(std::numeric_limits<double>::infinity()), 0);
}

TEST(Epochs, CoreFoundationSecondsRoundHalfToEven) {
    // Core Foundation seconds count from 2001-01-01, which is 978307200 Unix seconds, and round
    // half to even: 0.5 and -0.5 go to 0, while 1.5 and 2.5 go to 2.
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToUnix(0), 978307200);
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToUnix(0.5), 978307200);
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToUnix(1.5), 978307202);
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToUnix(-0.5), 978307200);
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToUnix(2.5), 978307202);
    // The sum wraps modulo 2^32, so 3 * 2^32 + 5 Unix seconds gives 5, and 1e300 gives 0.
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToUnix(4294967296.0 * 3 + 5 - 978307200), 5);
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToUnix(1e300), 0);
    // Conversion to TDateTime goes through the rounded seconds: 0.4 gives midnight and 3600.6
    // gives 01:00:01.
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToDateTime(0.4), at(2001, 1, 1));
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToDateTime(-86400), at(2000, 12, 31));
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToDateTime(3600.6), at(2001, 1, 1, 1, 0, 1));
}

TEST_F(Dates, CoreFoundationTextsAreStandardTexts) {
    // Even in New York the texts equal the UTC wall time, so no zone is applied; at midnight the
    // time part is dropped.
    const ScopedTimeZone tz("America/New_York");
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToDateTimeStr(3600.6),
              QStringLiteral("2001-01-01 01:00:01"));
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToDateTimeStr(0), QStringLiteral("2001-01-01"));
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToDateStr(3600.6), QStringLiteral("2001-01-01"));
    EXPECT_EQ(TDYXUtils::CFAbsoluteTimeToDateStr(515598296), QStringLiteral("2017-05-04"));
}

// ----- ISO 8601 -----

struct IsoCase {
    const char* zone;
    TDateTime local;
    const char* text;
};

void PrintTo(const IsoCase& c, std::ostream* os) {
    *os << c.zone << ' ' << c.text;
}

// Separators and formats unlike the ISO ones, which the texts must not follow.
class Iso8601 : public ::testing::Test {
  protected:
    // Settings unlike the ISO forms, so a text built from them would show "/", "." or am/pm.
    Iso8601() {
        platform::FormatSettings& fs = settings_.settings();
        fs.DateSeparator = u'/';
        fs.TimeSeparator = u'.';
        fs.ShortDateFormat = QStringLiteral("d/m/yy");
        fs.LongTimeFormat = QStringLiteral("h:nn am/pm");
    }

    platform::FormatSettingsGuard settings_;
};

class IsoWrite : public Iso8601, public ::testing::WithParamInterface<IsoCase> {};

// The writer appends the zone's offset at that local time, Z when it is zero, and the reader must
// map the text back to the same local value.
TEST_P(IsoWrite, AppendsTheLocalOffsetAndReadsBack) {
    const ScopedTimeZone tz(GetParam().zone);
    EXPECT_EQ(TDYXUtils::DateTimeToIso8601(GetParam().local), QString::fromLatin1(GetParam().text));
    EXPECT_EQ(TDYXUtils::DateTimeFromIso8601(QString::fromLatin1(GetParam().text)),
              GetParam().local);
}

// Offsets in whole hours, quarter hours (+05:45) and half hours (-03:30) are all written as
// ±hh:mm, and milliseconds always take three digits. Times just before and at the spring change
// take the standard and the summer offset.
INSTANTIATE_TEST_SUITE_P(
    Zones, IsoWrite,
    ::testing::Values(
        IsoCase{"UTC", at(2017, 5, 4, 12, 34, 56, 789), "2017-05-04T12:34:56.789Z"},
        IsoCase{"UTC", at(2017, 1, 4), "2017-01-04T00:00:00.000Z"},
        IsoCase{"Europe/Warsaw", at(2017, 5, 4, 12, 34, 56, 789), "2017-05-04T12:34:56.789+02:00"},
        IsoCase{"Europe/Warsaw", at(2017, 1, 4, 23, 59, 59, 59), "2017-01-04T23:59:59.059+01:00"},
        IsoCase{"America/New_York", at(2017, 1, 4, 7, 8, 9, 10), "2017-01-04T07:08:09.010-05:00"},
        IsoCase{"America/New_York", at(2017, 7, 4, 7, 8, 9), "2017-07-04T07:08:09.000-04:00"},
        IsoCase{"Asia/Kathmandu", at(2017, 5, 4, 12), "2017-05-04T12:00:00.000+05:45"},
        IsoCase{"America/St_Johns", at(2017, 1, 4, 12), "2017-01-04T12:00:00.000-03:30"},
        // A time that occurs twice takes the standard-time offset.
        IsoCase{"Europe/Warsaw", at(2026, 10, 25, 2, 30), "2026-10-25T02:30:00.000+01:00"},
        IsoCase{"America/New_York", at(2026, 11, 1, 1, 30), "2026-11-01T01:30:00.000-05:00"},
        IsoCase{"Europe/Warsaw", at(2026, 3, 29, 3), "2026-03-29T03:00:00.000+02:00"},
        IsoCase{"Europe/Warsaw", at(2026, 3, 29, 1, 59, 59, 999), "2026-03-29T01:59:59.999+01:00"},
        IsoCase{"UTC", at(9999, 12, 31, 23, 59, 59, 999), "9999-12-31T23:59:59.999Z"},
        IsoCase{"UTC", 0.0, "1899-12-30T00:00:00.000Z"}));

// Local times inside the hour the clock skips in spring raise ELocalTimeInvalid, from 02:00 up to
// 02:59:59.999 in Warsaw on 2026-03-29.
TEST_F(Iso8601, TimesTheClockSkipsRaise) {
    struct Gap {
        const char* zone;
        TDateTime local;
    };
    for (const Gap& g :
         {Gap{"Europe/Warsaw", at(2026, 3, 29, 2)}, Gap{"Europe/Warsaw", at(2026, 3, 29, 2, 30)},
          Gap{"Europe/Warsaw", at(2026, 3, 29, 2, 59, 59, 999)},
          Gap{"America/New_York", at(2026, 3, 8, 2, 15)}}) {
        const ScopedTimeZone tz(g.zone);
        EXPECT_THROW(TDYXUtils::DateTimeToIso8601(g.local), platform::ELocalTimeInvalid) << g.zone;
    }
    const ScopedTimeZone tz("Europe/Warsaw");
    try {
        TDYXUtils::DateTimeToIso8601(at(2026, 3, 29, 2, 30));
        FAIL() << "no error";
    } catch (const platform::ELocalTimeInvalid& e) {
        // The message names the local time with milliseconds and the zone id.
        EXPECT_EQ(e.message(),
                  QStringLiteral("The local time 2026-03-29 02:30:00.000 does not exist "
                                 "in the time zone Europe/Warsaw: the clock is set "
                                 "forward over it"));
    }
    // A value outside the calendar raises EConvertError instead.
    EXPECT_THROW(TDYXUtils::DateTimeToIso8601(3e6), platform::EConvertError);
}

class IsoRead : public Iso8601, public ::testing::WithParamInterface<IsoCase> {};

// The reader converts the instant to local time in the current zone; a text without an offset
// counts as UTC.
TEST_P(IsoRead, ConvertsTheInstantToLocalTime) {
    const ScopedTimeZone tz(GetParam().zone);
    EXPECT_EQ(TDYXUtils::DateTimeFromIso8601(QString::fromLatin1(GetParam().text)),
              GetParam().local);
}

// Offsets are accepted up to ±14:00 and may move the local time into the next or previous day; for
// example, 12:00+14:00 is 22:00 UTC the day before.
INSTANTIATE_TEST_SUITE_P(
    Zones, IsoRead,
    ::testing::Values(
        // A date alone is midnight UTC.
        IsoCase{"Europe/Warsaw", at(2017, 5, 4, 2), "2017-05-04"},
        IsoCase{"America/New_York", at(2017, 5, 3, 20), "2017-05-04"},
        IsoCase{"UTC", at(2017, 5, 4), "2017-05-04"},
        IsoCase{"Europe/Warsaw", at(2017, 5, 4, 19), "2017-05-04T12:00:00-05:00"},
        IsoCase{"Europe/Warsaw", at(2017, 5, 4, 12), "2017-05-04T10:00:00Z"},
        IsoCase{"Europe/Warsaw", at(2017, 5, 4, 12), "2017-05-04T10:00:00"},
        IsoCase{"Europe/Warsaw", at(2017, 1, 4, 11), "2017-01-04T10:00:00"},
        IsoCase{"America/New_York", at(2017, 5, 4, 4), "2017-05-04T10:00:00+02:00"},
        IsoCase{"UTC", at(2017, 5, 4, 6, 15), "2017-05-04T12:00:00+05:45"},
        IsoCase{"UTC", at(2018, 1, 1, 4, 30), "2017-12-31T23:30:00-05:00"},
        IsoCase{"UTC", at(2017, 5, 3, 22), "2017-05-04T12:00:00+14:00"},
        IsoCase{"UTC", at(2017, 5, 5, 2), "2017-05-04T12:00:00-14:00"},
        // Fractions of a second are cut to milliseconds.
        IsoCase{"UTC", at(2017, 5, 4, 10, 0, 0, 500), "2017-05-04T10:00:00.5Z"},
        IsoCase{"UTC", at(2017, 5, 4, 10, 0, 0, 123), "2017-05-04T10:00:00.1239999Z"},
        IsoCase{"UTC", at(2017, 5, 4, 10, 0, 0, 999), "2017-05-04T10:00:00.9999Z"},
        // Next to the clock's changes the instant decides; none of these raises.
        IsoCase{"Europe/Warsaw", at(2026, 3, 29, 4, 30), "2026-03-29T02:30:00Z"},
        IsoCase{"Europe/Warsaw", at(2026, 3, 29, 3), "2026-03-29T01:00:00Z"},
        IsoCase{"Europe/Warsaw", at(2026, 3, 29, 1, 59, 59, 999), "2026-03-29T00:59:59.999Z"},
        IsoCase{"Europe/Warsaw", at(2026, 3, 29, 3, 30), "2026-03-29T02:30:00+01:00"},
        IsoCase{"Europe/Warsaw", at(2026, 10, 25, 2, 30), "2026-10-25T00:30:00Z"},
        IsoCase{"Europe/Warsaw", at(2026, 10, 25, 2, 30), "2026-10-25T01:30:00Z"},
        IsoCase{"Europe/Warsaw", at(2026, 10, 25, 2, 30), "2026-10-25T02:30:00+02:00"},
        IsoCase{"America/New_York", at(2026, 3, 8, 3, 30), "2026-03-08T07:30:00Z"},
        IsoCase{"America/New_York", at(2026, 3, 8, 3, 30), "2026-03-08T02:30:00-05:00"},
        IsoCase{"America/New_York", at(2026, 11, 1, 1, 30), "2026-11-01T05:30:00Z"},
        IsoCase{"America/New_York", at(2026, 11, 1, 1, 30), "2026-11-01T06:30:00Z"},
        // Before 1899-12-30 the time of day counts backwards from the day.
        IsoCase{"UTC", *platform::encodeDate(1, 1, 1) - 1.0 / 24, "0001-01-01T00:00:00-01:00"},
        IsoCase{"UTC", at(9999, 12, 31, 23, 0, 59), "9999-12-31T23:59:59+00:59"}));

TEST_F(Iso8601, TextsThatAreNoDateTimesRaise) {
    const ScopedTimeZone tz("Europe/Warsaw");
    // Each rejected text breaks one rule: a four-digit year from 0001, a two-digit month and day
    // of a real date, "T" with a full hh:mm:ss whose hours are below 24, digits after a "."
    // fraction point, an offset of "Z" or ±hh:mm no further than 14:00 after a time only, and
    // nothing before or after.
    for (const char* text : {"",
                             "2017",
                             "2017-05",
                             "2017-5-04",
                             "2017-05-4",
                             "17-05-04",
                             "02017-05-04",
                             "0000-01-01",
                             "2017-13-01",
                             "2017-00-10",
                             "2017-02-29",
                             "2017-04-31",
                             "2017-05-04T",
                             "2017-05-04T12",
                             "2017-05-04T12:00",
                             "2017-05-04T12:00:0",
                             "2017-05-04T24:00:00",
                             "2017-05-04T12:60:00",
                             "2017-05-04T12:00:60",
                             "2017-05-04T12:00:00.",
                             "2017-05-04T12:00:00,5",
                             "2017-05-04T12:00:00+2:00",
                             "2017-05-04T12:00:00+02",
                             "2017-05-04T12:00:00+0200",
                             "2017-05-04T12:00:00+14:01",
                             "2017-05-04T12:00:00-15:00",
                             "2017-05-04T12:00:00+02:60",
                             "2017-05-04T12:00:00ZZ",
                             "2017-05-04T12:00:00Z ",
                             "2017-05-04T12:00:00z",
                             "2017-05-04t12:00:00",
                             "2017-05-04 12:00:00",
                             " 2017-05-04",
                             "2017-05-04Z",
                             "2017-05-04+02:00",
                             "abcd-ef-gh",
                             "2017/05/04",
                             "-2017-05-04",
                             "\xEF\xBC\x92"
                             "017-05-04"}) {
        EXPECT_THROW(TDYXUtils::DateTimeFromIso8601(QString::fromUtf8(text)),
                     platform::EConvertError)
            << text;
    }
    try {
        TDYXUtils::DateTimeFromIso8601(QStringLiteral("2017-02-29"));
        FAIL() << "no error";
    } catch (const platform::EConvertError& e) {
        // The message quotes the text as given.
        EXPECT_EQ(e.message(),
                  QStringLiteral("'2017-02-29' is not a valid ISO 8601 date and time"));
    }
}

TEST_F(Iso8601, InstantsWhoseLocalTimeIsOutsideTheCalendarRaise) {
    const ScopedTimeZone tz("UTC");
    // These instants are valid, but in UTC their local time falls before 0001-01-01 or after
    // 9999-12-31, which raises EConvertError with a message of its own.
    for (const char* text : {"0001-01-01T00:00:00+01:00", "9999-12-31T23:30:00-01:00"}) {
        try {
            TDYXUtils::DateTimeFromIso8601(QString::fromLatin1(text));
            ADD_FAILURE() << text;
        } catch (const platform::EConvertError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("'%1' names a local time outside the range of dates")
                          .arg(QString::fromLatin1(text)));
        }
    }
}

// Milliseconds on the wall-clock line (no zone applied).
std::int64_t msAt(int y, int mo, int d, int h) {
    // Read without a zone, so these numbers are positions on one wall-clock line, used below for
    // both local times and UTC instants.
    return *platform::toUnixMSecs(at(y, mo, d, h));
}

constexpr std::int64_t kHourMs = 3'600'000;

// The 2026 rules of the two zones, written out: the standard offset, the local hours at which
// summer time starts and ends, and the same two changes as UTC instants.
struct ZoneYear {
    const char* zone;
    int standardMinutes;
    std::int64_t gapStart;     // local: the hour from here is skipped
    std::int64_t repeatStart;  // local: the hour from here occurs twice, standard time wins
    std::int64_t summerFromUtc;
    std::int64_t summerToUtc;
};

// Warsaw, standard +60, skips local 02:00 on 29 March (01:00 UTC) and repeats 02:00 on 25 October
// (01:00 UTC). New York, standard -300, skips 02:00 on 8 March (07:00 UTC) and repeats 01:00 on 1
// November (06:00 UTC).
const std::array<ZoneYear, 2> kZoneYears{{
    {"Europe/Warsaw", 60, msAt(2026, 3, 29, 2), msAt(2026, 10, 25, 2), msAt(2026, 3, 29, 1),
     msAt(2026, 10, 25, 1)},
    {"America/New_York", -300, msAt(2026, 3, 8, 2), msAt(2026, 11, 1, 1), msAt(2026, 3, 8, 7),
     msAt(2026, 11, 1, 6)},
}};

// Gives the offset as the writer prints it: 0 is Z, 60 is +01:00 and -300 is -05:00.
QString offsetText(int minutes) {
    if (minutes == 0) {
        return QStringLiteral("Z");
    }
    return QString(QChar(minutes < 0 ? u'-' : u'+')) +
           QStringLiteral("%1:%2")
               .arg(std::abs(minutes) / 60, 2, 10, QLatin1Char('0'))
               .arg(std::abs(minutes) % 60, 2, 10, QLatin1Char('0'));
}

TEST_F(Iso8601, EveryQuarterHourOfAYearRoundTripsExceptTheSkippedHour) {
    constexpr std::int64_t kQuarterHourMs = kHourMs / 4;
    for (const ZoneYear& z : kZoneYears) {
        const ScopedTimeZone tz(z.zone);
        int skipped = 0;
        for (std::int64_t ms = msAt(2026, 1, 1, 0); ms < msAt(2027, 1, 1, 0);
             ms += kQuarterHourMs) {
            const TDateTime local = *platform::fromUnixMSecs(ms);
            // The four quarter hours from gapStart do not exist locally and must raise.
            if (ms >= z.gapStart && ms < z.gapStart + kHourMs) {
                ++skipped;
                ASSERT_THROW(TDYXUtils::DateTimeToIso8601(local), platform::ELocalTimeInvalid)
                    << z.zone << ' ' << ms;
                continue;
            }
            // After the gap and before the repeated hour the offset is one hour more; the repeated
            // hour itself takes standard time.
            const bool summer = ms > z.gapStart && ms < z.repeatStart;
            const QString text = TDYXUtils::DateTimeToIso8601(local);
            ASSERT_TRUE(text.endsWith(offsetText(z.standardMinutes + (summer ? 60 : 0))))
                << z.zone << ' ' << text.toStdString();
            // Reading the written text must give back the exact local value.
            ASSERT_EQ(TDYXUtils::DateTimeFromIso8601(text), local) << text.toStdString();
        }
        // One skipped hour is exactly four quarter hours in each zone.
        EXPECT_EQ(skipped, 4) << z.zone;
    }
}

// Every minute of the days of change (a day on either side of each change covers them), and
// every second and the last and first millisecond around each change, written in UTC.
TEST_F(Iso8601, UtcTextsOfTheDaysOfChangeReadAsTheRightLocalTime) {
    for (const ZoneYear& z : kZoneYears) {
        const ScopedTimeZone tz(z.zone);
        for (const std::int64_t change : {z.summerFromUtc, z.summerToUtc}) {
            std::vector<std::int64_t> instants;
            // Every minute from 26 hours before to 26 hours after the change, so both local days
            // of change are covered whatever the offset.
            for (std::int64_t ms = change - 26 * kHourMs; ms <= change + 26 * kHourMs;
                 ms += 60'000) {
                instants.push_back(ms);
            }
            // Every second for 90 seconds on either side of the change.
            for (std::int64_t ms = change - 90'000; ms <= change + 90'000; ms += 1000) {
                instants.push_back(ms);
            }
            // One millisecond on either side of the change instant as well.
            instants.insert(instants.end(), {change - 1, change + 1});
            for (const std::int64_t ms : instants) {
                // The expected offset comes from the UTC instant, so both passes through the
                // repeated hour read without error.
                const bool summer = ms >= z.summerFromUtc && ms < z.summerToUtc;
                const int offset = z.standardMinutes + (summer ? 60 : 0);
                const TDateTime local = *platform::fromUnixMSecs(ms + offset * 60'000LL);
                // The text is built with formatDateTime, using literal separators and a Z, apart
                // from the writer under test.
                const QString text =
                    platform::formatDateTime(u"yyyy'-'mm'-'dd'T'hh':'nn':'ss'.'zzz'Z'",
                                             *platform::fromUnixMSecs(ms), settings_.settings());
                ASSERT_EQ(TDYXUtils::DateTimeFromIso8601(text), local) << text.toStdString();
            }
        }
    }
}

}  // namespace
