/*
 * Checks the date-time value: a double counting days from 1899-12-30, with the time of day as its
 * fraction. encodeDate and encodeTime give optionals that are empty for impossible input, and
 * decodeDateTime splits values within 0001-01-01 to 9999-12-31. formatDateTime renders a value by
 * a pattern of specifiers and FormatSettings, while dateTimeToStr and its siblings use the
 * settings' own formats. toUnixMSecs and fromUnixMSecs convert to milliseconds from 1970. Before
 * day 0 the time of day is subtracted from the day, so -1.25 is day -1 plus six hours.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <tuple>

#include "platform/DateTime.h"
#include "platform/Exception.h"

using namespace platform;

TEST(DateTime, EncodeAndDecodeAroundTheEpochs) {
    // 9999-12-31 is day 2958465 and 0001-01-01 is day -693593, the ends of the accepted range.
    EXPECT_EQ(encodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(encodeDate(1970, 1, 1), kUnixDateDelta);
    EXPECT_EQ(encodeDate(1, 1, 1), -693593.0);
    EXPECT_EQ(encodeDate(9999, 12, 31), 2958465.0);
    // 2023 is not a leap year and year 0 is out of range, so both give no value.
    EXPECT_FALSE(encodeDate(2023, 2, 29));
    EXPECT_TRUE(encodeDate(2024, 2, 29));
    EXPECT_FALSE(encodeDate(0, 1, 1));

    // The whole part -1 is 1899-12-29, and the fraction's 0.25 of a day is 6 hours after that
    // midnight.
    const auto p = decodeDateTime(-1.25);  // 1899-12-29 06:00
    ASSERT_TRUE(p);
    EXPECT_EQ(p->year, 1899);
    EXPECT_EQ(p->month, 12);
    EXPECT_EQ(p->day, 29);
    EXPECT_EQ(p->hour, 6);
    // One day past either end gives no value.
    EXPECT_FALSE(decodeDateTime(2958466.0));
    EXPECT_FALSE(decodeDateTime(-693594.0));
}

TEST(DateTime, RoundTripOfEveryFirstOfMonthOverCenturies) {
    // Years around the leap-year rules: 4, 400, 1600 and 2000 are leap years, while 100, 1900 and
    // 2100 are not.
    for (int y : {1, 4, 100, 400, 1600, 1899, 1900, 2000, 2038, 2100, 9999}) {
        for (int m = 1; m <= 12; ++m) {
            // Each month's last day, as daysInMonth gives it, must come back as the same year,
            // month and day.
            const auto v = encodeDate(y, m, daysInMonth(y, m));
            ASSERT_TRUE(v);
            const auto p = decodeDateTime(*v);
            ASSERT_TRUE(p);
            EXPECT_EQ(p->year, y);
            EXPECT_EQ(p->month, m);
            EXPECT_EQ(p->day, daysInMonth(y, m));
        }
    }
}

TEST(DateTime, FormatsWithFixedPatterns) {
    FormatSettings fs;
    fs.DateSeparator = u'-';
    fs.TimeSeparator = u':';
    const double v = *encodeDate(2017, 5, 4) + *encodeTime(13, 7, 9, 0);
    // '/' prints the DateSeparator and ':' the TimeSeparator, so with '-' and ':' the pattern
    // comes out as written.
    EXPECT_EQ(formatDateTime(u"yyyy-mm-dd hh:nn:ss", v, fs), QStringLiteral("2017-05-04 13:07:09"));
    EXPECT_EQ(formatDateTime(u"yyyy/mm/dd", v, fs), QStringLiteral("2017-05-04"));
    // mm right after an hour means minutes, giving 13:07.
    EXPECT_EQ(formatDateTime(u"h:mm", v, fs), QStringLiteral("13:07"));
    // Double-quoted text is copied as it stands; single letters give unpadded numbers, and yy
    // gives two year digits.
    EXPECT_EQ(formatDateTime(u"\"at\" d.m.yy", v, fs), QStringLiteral("at 4.5.17"));
    // 1e7 is past day 2958465, so formatting throws EConvertError instead of returning text.
    EXPECT_THROW(formatDateTime(u"yyyy", 1e7, fs), EConvertError);
}

namespace {

// Separators and names that differ from every digit and from each other, so each specifier's
// output is unmistakable.
FormatSettings patternSettings() {
    FormatSettings fs;
    fs.DateSeparator = u'.';
    fs.TimeSeparator = u'_';
    fs.ShortDateFormat = QStringLiteral("d/m/yy");
    fs.LongDateFormat = QStringLiteral("dddd, d mmmm yyyy");
    fs.ShortTimeFormat = QStringLiteral("h:nn");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    // These strings are used only by the ampm specifier; am/pm and a/p print their own letters.
    fs.TimeAMString = QStringLiteral("rano");
    fs.TimePMString = QStringLiteral("po południu");
    fs.ShortMonthNames = QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    fs.LongMonthNames =
        QStringList{"January", "February", "March",     "April",   "May",      "June",
                    "July",    "August",   "September", "October", "November", "December"};
    fs.ShortDayNames = QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    fs.LongDayNames =
        QStringList{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    return fs;
}

// A pattern and its expected texts for the two moments formatted in FormatsEverySpecifier.
struct PatternCase {
    const char16_t* pattern;
    const char16_t* afternoon;  // Thursday 2017-05-04 13:07:09.045
    const char16_t* morning;    // Friday 2009-01-02 03:04:05.006
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << '"' << QString::fromUtf16(c.pattern).toStdString() << '"';
}

class DateTimePattern : public ::testing::TestWithParam<PatternCase> {};

}  // namespace

TEST_P(DateTimePattern, FormatsEverySpecifier) {
    const FormatSettings fs = patternSettings();
    // The morning's fields are mostly single digits, so padded and unpadded specifiers differ; the
    // afternoon's hour 13 shows the 12-hour clock.
    const double afternoon = *encodeDate(2017, 5, 4) + *encodeTime(13, 7, 9, 45);
    const double morning = *encodeDate(2009, 1, 2) + *encodeTime(3, 4, 5, 6);
    EXPECT_EQ(formatDateTime(GetParam().pattern, afternoon, fs),
              QString::fromUtf16(GetParam().afternoon));
    EXPECT_EQ(formatDateTime(GetParam().pattern, morning, fs),
              QString::fromUtf16(GetParam().morning));
}

// One or two y give two year digits and three or more give four. mmm and mmmm are month names, and
// longer runs give the long name. ddddd and dddddd are the short and long date formats. hhh and
// nnn act as two, and zzz and zzzz pad milliseconds to three digits. A marker makes only the hour
// just before it 12-hour and keeps the pattern's case, so "h:nn h a/p" gives "13_07 1 p". An
// unclosed quote runs to the end.
INSTANTIATE_TEST_SUITE_P(
    Specifiers, DateTimePattern,
    ::testing::Values(
        PatternCase{u"y", u"17", u"09"}, PatternCase{u"yy", u"17", u"09"},
        PatternCase{u"yyy", u"2017", u"2009"}, PatternCase{u"yyyy", u"2017", u"2009"},
        PatternCase{u"YYYY", u"2017", u"2009"}, PatternCase{u"m", u"5", u"1"},
        PatternCase{u"mm", u"05", u"01"}, PatternCase{u"mmm", u"May", u"Jan"},
        PatternCase{u"mmmm", u"May", u"January"}, PatternCase{u"MMMMM", u"May", u"January"},
        PatternCase{u"d", u"4", u"2"}, PatternCase{u"dd", u"04", u"02"},
        PatternCase{u"ddd", u"Thu", u"Fri"}, PatternCase{u"dddd", u"Thursday", u"Friday"},
        PatternCase{u"ddddd", u"4.5.17", u"2.1.09"},
        PatternCase{u"dddddd", u"Thursday, 4 May 2017", u"Friday, 2 January 2009"},
        PatternCase{u"ddddddd", u"Thursday, 4 May 2017", u"Friday, 2 January 2009"},
        PatternCase{u"aaa", u"Thu", u"Fri"}, PatternCase{u"AAAA", u"Thursday", u"Friday"},
        PatternCase{u"h", u"13", u"3"}, PatternCase{u"hh", u"13", u"03"},
        PatternCase{u"hhh", u"13", u"03"}, PatternCase{u"n", u"7", u"4"},
        PatternCase{u"nn", u"07", u"04"}, PatternCase{u"nnn", u"07", u"04"},
        PatternCase{u"s", u"9", u"5"}, PatternCase{u"ss", u"09", u"05"},
        PatternCase{u"z", u"45", u"6"}, PatternCase{u"zz", u"45", u"06"},
        PatternCase{u"zzz", u"045", u"006"}, PatternCase{u"zzzz", u"045", u"006"},
        // m after an hour is minutes; only another letter ends that.
        PatternCase{u"h:m", u"13_7", u"3_4"}, PatternCase{u"hh:mm", u"13_07", u"03_04"},
        PatternCase{u"hh-mmm", u"13-07", u"03-04"}, PatternCase{u"h 'x' m", u"13 x 7", u"3 x 4"},
        PatternCase{u"h d m", u"13 4 5", u"3 2 1"}, PatternCase{u"m/d", u"5.4", u"1.2"},
        PatternCase{u"hh:nn:mm", u"13_07_05", u"03_04_01"},
        // The 12-hour clock and its markers.
        PatternCase{u"h am/pm", u"1 pm", u"3 am"}, PatternCase{u"hh AM/PM", u"01 PM", u"03 AM"},
        PatternCase{u"h Am/pM", u"1 pM", u"3 Am"}, PatternCase{u"h a/p", u"1 p", u"3 a"},
        PatternCase{u"h A/P", u"1 P", u"3 A"}, PatternCase{u"h ampm", u"1 po południu", u"3 rano"},
        PatternCase{u"am/pm h", u"pm 13", u"am 3"},
        PatternCase{u"h 'a' am/pm", u"1 a pm", u"3 a am"},
        PatternCase{u"h apple", u"13 apple", u"3 apple"},
        PatternCase{u"h:nn h a/p", u"13_07 1 p", u"3_04 3 a"},
        // Composite formats and separators.
        PatternCase{u"c", u"4.5.17 13_07_09", u"2.1.09 03_04_05"},
        PatternCase{u"", u"4.5.17 13_07_09", u"2.1.09 03_04_05"},
        PatternCase{u"t", u"13_07", u"3_04"}, PatternCase{u"tt", u"13_07_09", u"03_04_05"},
        PatternCase{u"yyyy/mm/dd", u"2017.05.04", u"2009.01.02"},
        PatternCase{u"hh:nn:ss.zzz", u"13_07_09.045", u"03_04_05.006"},
        // Quoted and other text.
        PatternCase{u"'yyyy' \"mm\"", u"yyyy mm", u"yyyy mm"},
        PatternCase{u"\"it's\" 'say \"hi\"'", u"it's say \"hi\"", u"it's say \"hi\""},
        PatternCase{u"'open", u"open", u"open"}, PatternCase{u"#-x;ą", u"#-x;ą", u"#-x;ą"},
        // A run is one character in one case.
        PatternCase{u"yyYY", u"1717", u"0909"}, PatternCase{u"Mm", u"55", u"11"}));

TEST(DateTimeFormatting, ZeroTimeAndMidnightAndNoon) {
    const FormatSettings fs = patternSettings();
    // Year 12 is before day 0, so midnight is a negative whole number with no time part, and "c"
    // leaves the time out.
    const double midnight = *encodeDate(12, 11, 30);
    EXPECT_EQ(formatDateTime(u"c", midnight, fs), QStringLiteral("30.11.12"));
    EXPECT_EQ(formatDateTime(u"yyyy", midnight, fs), QStringLiteral("0012"));
    // Before 1899-12-30 the time of day is subtracted from the negative day.
    EXPECT_EQ(formatDateTime(u"c", midnight - *encodeTime(0, 0, 0, 1), fs),
              QStringLiteral("30.11.12 00_00_00"));
    // The 12-hour clock shows hour 0 as 12 am and noon as 12 pm.
    EXPECT_EQ(formatDateTime(u"h:nn am/pm", *encodeTime(0, 30, 0, 0), fs),
              QStringLiteral("12_30 am"));
    EXPECT_EQ(formatDateTime(u"h:nn am/pm", *encodeTime(12, 0, 0, 0), fs),
              QStringLiteral("12_00 pm"));
    EXPECT_EQ(formatDateTime(u"hh a/p", *encodeTime(23, 0, 0, 0), fs), QStringLiteral("11 p"));
}

TEST(DateTimeFormatting, SeparatorsThatAreNoneDisappear) {
    FormatSettings fs = patternSettings();
    // A zero character as separator prints nothing.
    fs.DateSeparator = QChar(0);
    fs.TimeSeparator = QChar(0);
    // A date alone formats its time fields as zeros.
    EXPECT_EQ(formatDateTime(u"yyyy/mm/dd hh:nn", *encodeDate(2017, 5, 4), fs),
              QStringLiteral("20170504 0000"));
}

TEST(DateTimeFormatting, FormatsThatNameThemselvesStopTwoLevelsDeep) {
    FormatSettings fs = patternSettings();
    // A short date format naming "c", which would contain itself.
    fs.ShortDateFormat = QStringLiteral("[c]");
    const double v = *encodeDate(2017, 5, 4) + *encodeTime(13, 7, 9, 45);
    // "c" -> "[c]" -> a "c" that nests no further, so "[", its blank, "]"; then the time part.
    EXPECT_EQ(formatDateTime(u"c", v, fs), QStringLiteral("[ ] 13_07_09"));
}

TEST(DateTimeFormatting, TheConvertersPatternsStayAsTheyWere) {
    FormatSettings fs;
    fs.DateSeparator = u'-';
    fs.TimeSeparator = u':';
    fs.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
    // Each case gives a date, a time with milliseconds, and the text the converter's patterns
    // produce, with milliseconds dropped.
    for (const auto& [date, time, text] :
         {std::tuple{std::array{2017, 5, 4}, std::array{13, 7, 9, 45}, "2017-05-04 13:07:09"},
          std::tuple{std::array{1, 1, 1}, std::array{0, 0, 0, 1}, "0001-01-01 00:00:00"},
          std::tuple{std::array{9999, 12, 31}, std::array{23, 59, 59, 999}, "9999-12-31 23:59:59"},
          std::tuple{std::array{1899, 12, 29}, std::array{6, 0, 0, 0}, "1899-12-29 06:00:00"}}) {
        const double day = *encodeDate(date[0], date[1], date[2]);
        const double t = *encodeTime(time[0], time[1], time[2], time[3]);
        // Before day 0 the time is subtracted, so 1899-12-29 06:00 is -1 - 0.25 = -1.25.
        const double v = day >= 0 ? day + t : day - t;
        EXPECT_EQ(formatDateTime(u"yyyy-mm-dd hh:nn:ss", v, fs), QString::fromLatin1(text));
        EXPECT_EQ(dateTimeToStr(v, fs), QString::fromLatin1(text));
        // dateToStr gives the first ten characters and timeToStr the part after the space.
        EXPECT_EQ(dateToStr(v, fs), QString::fromLatin1(text).left(10));
        EXPECT_EQ(timeToStr(v, fs), QString::fromLatin1(text).mid(11));
    }
    // With no time of day, dateTimeToStr leaves the time out.
    EXPECT_EQ(dateTimeToStr(*encodeDate(2017, 5, 4), fs), QStringLiteral("2017-05-04"));
}

TEST(DateTime, UnixMillisecondsFollowTheTimeLineOnBothSidesOf1899) {
    EXPECT_EQ(toUnixMSecs(kUnixDateDelta), 0);
    // Half a day after 1970-01-01 is half a day of milliseconds.
    EXPECT_EQ(toUnixMSecs(kUnixDateDelta + 0.5), kMSecsPerDay / 2);
    // -1.25 is 1899-12-29 06:00, three quarters of a day before 1899-12-30.
    EXPECT_EQ(toUnixMSecs(-1.25), -25569 * kMSecsPerDay - kMSecsPerDay * 3 / 4);
    EXPECT_EQ(fromUnixMSecs(-25569 * kMSecsPerDay - kMSecsPerDay * 3 / 4), -1.25);
    // -25569 days in milliseconds is day 0, so adding a quarter day gives 0.25.
    EXPECT_EQ(fromUnixMSecs(-25569 * kMSecsPerDay + kMSecsPerDay / 4), 0.25);
    // NaN, and 3e6 past day 2958465, give no value.
    EXPECT_FALSE(toUnixMSecs(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(toUnixMSecs(3e6));
    const auto first = toUnixMSecs(*encodeDate(1, 1, 1));
    const auto last = toUnixMSecs(*encodeDate(9999, 12, 31) + *encodeTime(23, 59, 59, 999));
    ASSERT_TRUE(first && last);
    EXPECT_TRUE(fromUnixMSecs(*first));
    // One millisecond outside either end of years 1 to 9999 gives no value.
    EXPECT_FALSE(fromUnixMSecs(*first - 1));
    EXPECT_TRUE(fromUnixMSecs(*last));
    EXPECT_FALSE(fromUnixMSecs(*last + 1));
    // A step 3 ms short of 7919 days shifts the time of day with each sample, giving about 460
    // values across the range that must round-trip exactly.
    for (std::int64_t ms = *first; ms <= *last; ms += 86'399'997LL * 7919) {
        const auto v = fromUnixMSecs(ms);
        ASSERT_TRUE(v);
        EXPECT_EQ(toUnixMSecs(*v), ms) << ms;
    }
}
