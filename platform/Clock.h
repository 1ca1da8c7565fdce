#pragma once

#include <functional>

#include "DateTime.h"

namespace platform {

// What platform::now() reads: the local date and time as a date-time value.
using ClockFunction = std::function<TDateTime()>;

// The system's clock: local date and time, millisecond resolution.
TDateTime systemNow();

// Puts another clock in place for its lifetime (tests fix "now" with it); the previous clock
// comes back when it ends. Overrides nest.
class ClockOverride {
  public:
    explicit ClockOverride(ClockFunction clock);
    // A clock that stands still at `fixed`.
    explicit ClockOverride(TDateTime fixed);
    ~ClockOverride();
    ClockOverride(const ClockOverride&) = delete;
    ClockOverride& operator=(const ClockOverride&) = delete;

  private:
    ClockFunction previous_;
};

}  // namespace platform
