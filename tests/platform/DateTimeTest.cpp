#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "platform/Exception.h"

using namespace platform;

TEST(DateTime, EncodeAndDecodeAroundTheEpochs) {
    EXPECT_EQ(encodeDate(1899, 12, 30), 0.0);
    EXPECT_EQ(encodeDate(1970, 1, 1), kUnixDateDelta);
    EXPECT_EQ(encodeDate(1, 1, 1), -693593.0);
    EXPECT_EQ(encodeDate(9999, 12, 31), 2958465.0);
    EXPECT_FALSE(encodeDate(2023, 2, 29));
    EXPECT_TRUE(encodeDate(2024, 2, 29));
    EXPECT_FALSE(encodeDate(0, 1, 1));

    const auto p = decodeDateTime(-1.25);  // 1899-12-29 06:00
    ASSERT_TRUE(p);
    EXPECT_EQ(p->year, 1899);
    EXPECT_EQ(p->month, 12);
    EXPECT_EQ(p->day, 29);
    EXPECT_EQ(p->hour, 6);
    EXPECT_FALSE(decodeDateTime(2958466.0));
    EXPECT_FALSE(decodeDateTime(-693594.0));
}

TEST(DateTime, RoundTripOfEveryFirstOfMonthOverCenturies) {
    for (int y : {1, 4, 100, 400, 1600, 1899, 1900, 2000, 2038, 2100, 9999}) {
        for (int m = 1; m <= 12; ++m) {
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
    EXPECT_EQ(formatDateTime(u"yyyy-mm-dd hh:nn:ss", v, fs), QStringLiteral("2017-05-04 13:07:09"));
    EXPECT_EQ(formatDateTime(u"yyyy/mm/dd", v, fs), QStringLiteral("2017-05-04"));
    EXPECT_EQ(formatDateTime(u"h:mm", v, fs), QStringLiteral("13:07"));
    EXPECT_EQ(formatDateTime(u"\"at\" d.m.yy", v, fs), QStringLiteral("at 4.5.17"));
    EXPECT_THROW(formatDateTime(u"yyyy", 1e7, fs), EConvertError);
}
