/*
 * Tests the local-time functions of platform/TimeZone under zones set per test by ScopedTimeZone.
 * Times are day-count doubles built by at() from encodeDate and encodeTime. The checks cover
 * localUtcOffsetAt on spring gaps, autumn repeats, quarter- and half-hour offsets and a skipped
 * day; localTimeZone following TZ; and utcToLocal and unixMSecsToLocal at transitions and at the
 * ends of the date range. A round trip over every quarter hour of a year ties the offset and
 * conversion functions together.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/TimeZone.h"
#include "support/ScopedTimeZone.h"

using namespace platform;

namespace {

// Both optionals are dereferenced, so the fields must be valid. The day number and the day
// fraction add up, so at(2017, 5, 4, 12, 0) is that date's day number plus 0.5.
double at(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0) {
    return *encodeDate(y, mo, d) + *encodeTime(h, mi, s, ms);
}

// offset is in seconds east of UTC. It is nullopt where the wall-clock time does not exist or lies
// outside the date range.
struct OffsetCase {
    const char* zone;
    double local;
    std::optional<int> offset;
    const char* why;
};

void PrintTo(const OffsetCase& c, std::ostream* os) {
    *os << c.zone << ": " << c.why;
}

class LocalOffset : public ::testing::TestWithParam<OffsetCase> {};

}  // namespace

TEST_P(LocalOffset, IsTheOffsetInForceAtTheWallClockTime) {
    // The zone stays set for the whole test, so the offset is looked up in it.
    const ScopedTimeZone tz(GetParam().zone);
    EXPECT_EQ(localUtcOffsetAt(GetParam().local), GetParam().offset);
}

// In Warsaw, every time from 02:00 to 02:59:59.999 on 2017-03-26 falls in the gap and has no
// offset. Both readings of the repeated hour on 2017-10-29 get the standard 3600. The whole Apia
// day is skipped, and 1e7 days is beyond the last date.
INSTANTIATE_TEST_SUITE_P(
    Zones, LocalOffset,
    ::testing::Values(
        OffsetCase{"UTC", at(2017, 5, 4, 12, 0), 0, "no daylight saving"},
        OffsetCase{"Europe/Warsaw", at(2017, 5, 4, 12, 34), 7200, "summer"},
        OffsetCase{"Europe/Warsaw", at(2017, 1, 15, 12, 0), 3600, "winter"},
        OffsetCase{"Europe/Warsaw", at(2017, 3, 26, 1, 59, 59, 999), 3600, "before the gap"},
        OffsetCase{"Europe/Warsaw", at(2017, 3, 26, 2, 0), std::nullopt, "gap start"},
        OffsetCase{"Europe/Warsaw", at(2017, 3, 26, 2, 30), std::nullopt, "in the gap"},
        OffsetCase{"Europe/Warsaw", at(2017, 3, 26, 2, 59, 59, 999), std::nullopt, "gap end"},
        OffsetCase{"Europe/Warsaw", at(2017, 3, 26, 3, 0), 7200, "after the gap"},
        OffsetCase{"Europe/Warsaw", at(2017, 10, 29, 1, 59), 7200, "before the repeat"},
        OffsetCase{"Europe/Warsaw", at(2017, 10, 29, 2, 0), 3600, "repeated hour: standard"},
        OffsetCase{"Europe/Warsaw", at(2017, 10, 29, 2, 30), 3600, "repeated hour: standard"},
        OffsetCase{"Europe/Warsaw", at(2017, 10, 29, 3, 0), 3600, "after the repeat"},
        OffsetCase{"America/New_York", at(2017, 1, 15, 12, 0), -18000, "winter"},
        OffsetCase{"America/New_York", at(2017, 7, 1, 12, 0), -14400, "summer"},
        OffsetCase{"America/New_York", at(2017, 3, 12, 2, 30), std::nullopt, "in the gap"},
        OffsetCase{"America/New_York", at(2017, 11, 5, 1, 30), -18000, "repeated: standard"},
        OffsetCase{"Asia/Kathmandu", at(2017, 5, 4, 12, 0), 20700, "quarter-hour offset"},
        OffsetCase{"Australia/Lord_Howe", at(2017, 1, 15, 12, 0), 39600, "half-hour summer"},
        OffsetCase{"Australia/Lord_Howe", at(2017, 4, 2, 1, 45), 37800, "repeated half hour"},
        OffsetCase{"Pacific/Apia", at(2011, 12, 30, 12, 0), std::nullopt, "a skipped day"},
        OffsetCase{"Pacific/Apia", at(2011, 12, 29, 12, 0), -36000, "the day before it"},
        OffsetCase{"UTC", 1e7, std::nullopt, "outside the date range"}));

TEST(LocalZone, FollowsTheTimeZoneOfTheProcess) {
    {
        const ScopedTimeZone tz("Europe/Warsaw");
        // After the inner scope restores TZ, the next zone must show up too. The local zone has to
        // reflect the current TZ rather than one read once.
        EXPECT_EQ(localTimeZone().id(), QByteArray("Europe/Warsaw"));
    }
    const ScopedTimeZone tz("America/New_York");
    EXPECT_EQ(localTimeZone().id(), QByteArray("America/New_York"));
}

TEST(LocalZone, UtcToLocalConvertsTheInstantAcrossTransitions) {
    const ScopedTimeZone tz("Europe/Warsaw");
    // The clock goes forward at 01:00 UTC on 2026-03-29 and back at 01:00 UTC on 2026-10-25.
    EXPECT_EQ(utcToLocal(at(2026, 3, 29, 0, 59, 59, 999)), at(2026, 3, 29, 1, 59, 59, 999));
    // Warsaw goes from +1 h to +2 h at 01:00 UTC. So 00:59:59.999 UTC reads 01:59:59.999 local,
    // and the next instant reads 03:00 local.
    EXPECT_EQ(utcToLocal(at(2026, 3, 29, 1, 0)), at(2026, 3, 29, 3, 0));
    EXPECT_EQ(utcToLocal(at(2026, 3, 29, 2, 30)), at(2026, 3, 29, 4, 30));
    EXPECT_EQ(utcToLocal(at(2026, 10, 25, 0, 30)), at(2026, 10, 25, 2, 30));
    // Autumn: 00:30 UTC at +2 h and 01:30 UTC at +1 h both read 02:30, so two instants share one
    // local time.
    EXPECT_EQ(utcToLocal(at(2026, 10, 25, 1, 30)), at(2026, 10, 25, 2, 30));
    EXPECT_EQ(utcToLocal(at(2017, 5, 4, 10, 0)), at(2017, 5, 4, 12, 0));
    // 23:00 UTC on the last day plus the one-hour winter offset runs past 9999-12-31, so there is
    // no result. -1e7 lies before the first day.
    EXPECT_FALSE(utcToLocal(at(9999, 12, 31, 23, 0)));
    EXPECT_FALSE(utcToLocal(-1e7));
}

TEST(LocalZone, InstantsBeforeTheFirstDayMayStillBeLocalDays) {
    // Unix milliseconds of 0001-01-01 00:00.
    const std::int64_t firstDay = *toUnixMSecs(*encodeDate(1, 1, 1));
    {
        const ScopedTimeZone tz("Etc/GMT-2");  // two hours east all year
        // Days before 1899-12-30 count their time of day backwards.
        EXPECT_EQ(unixMSecsToLocal(firstDay - 3'600'000), *encodeDate(1, 1, 1) - 1.0 / 24);
        // Etc/GMT-2 has no daylight saving, so this instant is always two hours ahead.
        EXPECT_EQ(unixMSecsToLocal(*toUnixMSecs(at(2026, 3, 29, 1, 0))), at(2026, 3, 29, 3, 0));
        const std::int64_t lastMs = *toUnixMSecs(at(9999, 12, 31, 23, 59, 59, 999));
        // 22:59:59.999 UTC on the last day plus two hours lands on the day after 9999-12-31, which
        // is out of range. One hour earlier fits exactly.
        EXPECT_FALSE(unixMSecsToLocal(lastMs - 3'600'000));
        EXPECT_EQ(unixMSecsToLocal(lastMs - 7'200'000), at(9999, 12, 31, 23, 59, 59, 999));
    }
    const ScopedTimeZone tz("UTC");
    // In UTC there is no offset to carry an earlier instant into range, so one millisecond before
    // the first day fails.
    EXPECT_FALSE(unixMSecsToLocal(firstDay - 1));
    EXPECT_EQ(unixMSecsToLocal(firstDay), at(1, 1, 1, 0, 0));
}

// Each zone's spring gap is one hour, holding four quarter-hour starts (02:00, 02:15, 02:30,
// 02:45), which are counted instead of converted. Times in the repeated hour take the standard
// offset, and the check shows they still come back unchanged.
TEST(LocalZone, EveryQuarterHourOfAYearGoesToUtcAndBackExceptTheGap) {
    for (const char* zone : {"Europe/Warsaw", "America/New_York"}) {
        const ScopedTimeZone tz(zone);
        int gaps = 0;
        const double first = *encodeDate(2026, 1, 1);
        for (int q = 0; q < 365 * 96; ++q) {
            const double local = first + q / 96.0;
            const auto offset = localUtcOffsetAt(local);
            if (!offset) {
                ++gaps;
                continue;
            }
            // The offset is turned into milliseconds and subtracted; Warsaw summer 7200 s gives
            // 7,200,000 ms before the local reading.
            const auto utc = fromUnixMSecs(*toUnixMSecs(local) - *offset * 1000LL);
            ASSERT_TRUE(utc);
            // This is exact equality on doubles, so the round trip must give back the very value q
            // / 96.0 produced.
            ASSERT_EQ(utcToLocal(*utc), local) << zone << " quarter " << q;
        }
        EXPECT_EQ(gaps, 4) << zone;
    }
}
