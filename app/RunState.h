#pragma once

namespace app {

// The run state the Start/Stop button's Tag holds; the values are the ones Tag shows.
enum class RunState {
    Idle = 0,
    Running = 1,
    StopRequested = 2,  // also set when the archive step fails
};

}  // namespace app
