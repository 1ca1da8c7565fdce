#pragma once

#include <ostream>

#include "app/RunState.h"

namespace app {

// Beside the enum, where gtest finds it, so failures name the state instead of a number.
inline void PrintTo(RunState state, std::ostream* os) {
    switch (state) {
        case RunState::Idle:
            *os << "Idle";
            return;
        case RunState::Running:
            *os << "Running";
            return;
        case RunState::StopRequested:
            *os << "StopRequested";
            return;
    }
    *os << "RunState(" << static_cast<int>(state) << ')';
}

}  // namespace app
