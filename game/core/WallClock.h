// The device's wall clock (UTC time points), which tests replace to set the date.
#pragma once

#include <chrono>
#include <functional>

namespace game {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    /// The current time: the system clock unless a test has set another source.
    static TimePoint Now();
    /// Replaces the source of Now(); an empty function restores the system clock.
    static void SetSourceForTests(std::function<TimePoint()> source);
};

} // namespace game
