/*
 * Checks the clock that now() reads. A ClockOverride holding a fixed value or a function applies
 * for its scope, the innermost override wins, and ending it restores the outer one. With no
 * override, now() and systemNow() must fall between QDateTime::currentDateTime() readings taken
 * just before and after, converted by fromQDateTime, including under time zones set for a scope by
 * ScopedTimeZone.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "platform/Clock.h"
#include "support/ScopedTimeZone.h"

using namespace platform;

TEST(Clock, AnOverrideFixesNowAndTheSystemClockReturnsAfterIt) {
    const double fixed = *encodeDate(2017, 5, 4) + *encodeTime(9, 7, 5, 0);
    {
        const ClockOverride clock(fixed);
        EXPECT_EQ(now(), fixed);
        EXPECT_EQ(now(), fixed);
        {
            int calls = 0;
            // The function is called on every now(), so the counter yields 101, then 102.
            const ClockOverride ticking([&calls] { return 100.0 + ++calls; });
            EXPECT_EQ(now(), 101.0);
            EXPECT_EQ(now(), 102.0);
        }
        // Ending the inner override brings back the outer fixed value.
        EXPECT_EQ(now(), fixed);
    }
    // now() is read between two QDateTime readings, so only a clock running alongside them fits
    // between.
    const double before = fromQDateTime(QDateTime::currentDateTime());
    const double current = now();
    const double after = fromQDateTime(QDateTime::currentDateTime());
    EXPECT_LE(before, current);
    EXPECT_LE(current, after);
}

// Bracketed by the local time read before and after; in zones hours (and 45 minutes) away from
// UTC a clock that read UTC would fall outside.
TEST(Clock, TheSystemClockReadsLocalTime) {
    for (const char* zone : {"UTC", "Asia/Kathmandu", "America/New_York"}) {
        const ScopedTimeZone tz(zone);
        const QDateTime before = QDateTime::currentDateTime();
        const double current = systemNow();
        const QDateTime after = QDateTime::currentDateTime();
        EXPECT_LE(fromQDateTime(before), current) << zone;
        EXPECT_LE(current, fromQDateTime(after)) << zone;
    }
}
