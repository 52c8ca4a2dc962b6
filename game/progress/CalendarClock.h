// The device's calendar as the progression code sees it: today's local date. Tests
// derive from it to move to another day or set the clock back.
#pragma once

#include <chrono>

namespace game {

class CalendarClock {
public:
    virtual ~CalendarClock() = default;
    /// The local date (device time zone) of the wall clock's now.
    virtual std::chrono::year_month_day Today() const;
};

} // namespace game
