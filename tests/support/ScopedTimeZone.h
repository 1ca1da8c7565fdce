#pragma once

#include <ctime>
#include <optional>

#include "support/ScopedEnvironment.h"

// Sets the TZ variable of this test process for its lifetime and puts the previous value (or its
// absence) back; the machine's own setting is never touched.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) : zone_(std::in_place, "TZ", zone) { tzset(); }
    ~ScopedTimeZone() {
        zone_.reset();
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    std::optional<support::ScopedEnvironmentVariable> zone_;
};
