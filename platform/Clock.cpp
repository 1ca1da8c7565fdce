/*
 * Holds the clock that now() calls in one function-local static. Each ClockOverride swaps its own
 * function in and restores the one it displaced when it is destroyed, so nested overrides must end
 * in reverse order.
 */
#include "Clock.h"

#include <QDateTime>
#include <utility>

namespace platform {

namespace {

ClockFunction& currentClock() {
    static ClockFunction current = systemNow;
    return current;
}

}  // namespace

TDateTime systemNow() {
    return fromQDateTime(QDateTime::currentDateTime());
}

TDateTime now() {
    return currentClock()();
}

ClockOverride::ClockOverride(ClockFunction replacement)
    : previous_(std::exchange(currentClock(), std::move(replacement))) {}

ClockOverride::ClockOverride(TDateTime fixed) : ClockOverride([fixed] { return fixed; }) {}

ClockOverride::~ClockOverride() {
    currentClock() = std::move(previous_);
}

}  // namespace platform
