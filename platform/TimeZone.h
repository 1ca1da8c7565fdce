#pragma once

#include <QTimeZone>
#include <optional>

#include "DateTime.h"

namespace platform {

// The local time zone as the system sets it at the moment of the call (on Unix the TZ variable,
// when set, decides).
QTimeZone localTimeZone();

// The local zone's offset from UTC in seconds in force at a local wall-clock time: daylight saving
// included; for a time that occurs twice (the clock set back) the standard-time offset. Empty for
// a time that does not exist (the clock set forward over it) and outside the date range.
std::optional<int> localUtcOffsetAt(TDateTime local);

// The local wall-clock time at the instant whose UTC wall-clock time is `utc`. Empty outside the
// date range.
std::optional<TDateTime> utcToLocal(TDateTime utc);

}  // namespace platform
