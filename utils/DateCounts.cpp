#include <algorithm>
#include <cmath>

#include "utils/Dates.h"

namespace utils::dates {

namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr double kCoreFoundationEpoch = 978'307'200.0;  // 2001-01-01 in Unix seconds
// 2^32, the modulus that folds any whole number into 32 bits.
constexpr double kTwoTo32 = 4'294'967'296.0;

// The low 32 bits of a whole number held in a double, as a signed value; fmod is exact.
std::int32_t low32(double whole) {
    if (!std::isfinite(whole)) {
        return 0;
    }
    // fmod keeps the sign of its first argument, so a negative remainder is shifted up into
    // 0..2^32. For example, -1 becomes 4294967295, which the casts then turn back into -1.
    double r = std::fmod(whole, kTwoTo32);
    if (r < 0) {
        r += kTwoTo32;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(r));
}

// Half to even, the default rounding mode's rule.
double roundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which by default is to-nearest-even: 2.5 gives
    // 2 and 3.5 gives 4.
    return std::nearbyint(value);
}

}  // namespace

int daysBetween(TDateTime start, TDateTime stop) {
    // The difference is taken in 64 bits so that subtracting two 32-bit extremes cannot overflow,
    // and the division truncates toward zero.
    const std::int64_t span = std::int64_t{dateTimeToUnix(start)} - dateTimeToUnix(stop);
    return static_cast<int>(span / 86400);
}

int daysInMonth(TDateTime date) {
    const auto p = platform::decodeDateTime(date);
    return p ? platform::daysInMonth(p->year, p->month) : 0;
}

int ageCalc(TDateTime first, TDateTime second) {
    // Ordering the two values first lets ageCalc accept them either way round.
    const auto earlier = platform::decodeDateTime(std::min(first, second));
    const auto later = platform::decodeDateTime(std::max(first, second));
    if (!earlier || !later) {
        return 0;
    }
    // Compares only month and day. Earlier 2000-05-10 and later 2020-05-09 give 19. For 29
    // February, the later year's 28 February still counts as before the birthday.
    const bool beforeBirthday = later->month < earlier->month ||
                                (later->month == earlier->month && later->day < earlier->day);
    return later->year - earlier->year - (beforeBirthday ? 1 : 0);
}

std::int32_t dateTimeToUnix(TDateTime value) {
    return low32(roundHalfEven((value - platform::kUnixDateDelta) * kSecondsPerDay));
}

TDateTime unixToDateTime(std::int32_t seconds) {
    // This is the inverse of dateTimeToUnix, but with no rounding or wrapping.
    return seconds / kSecondsPerDay + platform::kUnixDateDelta;
}

std::int32_t cfAbsoluteTimeToUnix(double seconds) {
    // CF time 0 becomes Unix 978307200, and then the same rounding and wrap apply as in
    // dateTimeToUnix.
    return low32(roundHalfEven(seconds + kCoreFoundationEpoch));
}

TDateTime cfAbsoluteTimeToDateTime(double seconds) {
    // The value goes through 32-bit Unix seconds, so fractions of a second are rounded away and
    // far dates wrap.
    return unixToDateTime(cfAbsoluteTimeToUnix(seconds));
}

QString cfAbsoluteTimeToDateTimeStr(double seconds) {
    return platform::dateTimeToStr(cfAbsoluteTimeToDateTime(seconds));
}

QString cfAbsoluteTimeToDateStr(double seconds) {
    return platform::dateToStr(cfAbsoluteTimeToDateTime(seconds));
}

}  // namespace utils::dates
