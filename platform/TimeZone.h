#pragma once

#include <QTimeZone>
#include <cstdint>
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
// The same for an instant in milliseconds since 1970-01-01 00:00:00 UTC, which may lie outside
// the date range when its local time does not.
std::optional<TDateTime> unixMSecsToLocal(std::int64_t instant);

}  // namespace platform
