// The device's calendar as the progression code sees it: today's local date. Tests
// derive from it to move to another day or set the clock back.
#pragma once

#include <chrono>

namespace game {

class CalendarClock {
  public:
    virtual ~CalendarClock() = default;
    /// Today's date in the device's local time zone.
    virtual std::chrono::year_month_day Today() const;
};

} // namespace game
