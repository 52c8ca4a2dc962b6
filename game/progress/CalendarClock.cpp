#include "game/progress/CalendarClock.h"

#include "game/core/WallClock.h"

#include <ctime>

namespace game {

std::chrono::year_month_day CalendarClock::Today() const {
    // The wall clock, so a test that sets it moves the calendar too.
    std::time_t now = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                       std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                       std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
}

} // namespace game
