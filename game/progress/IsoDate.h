// The one text form of a calendar date in the save: ISO 8601 "YYYY-MM-DD", the same
// on every device whatever its language or region, written and read back unchanged.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class IsoDate {
public:
    /// "YYYY-MM-DD" for years 0 to 9999.
    static std::string Format(std::chrono::year_month_day date);
    /// The date of an exact "YYYY-MM-DD" text naming a real calendar day; none otherwise.
    static std::optional<std::chrono::year_month_day> Parse(std::string_view text);
    /// Whole calendar days from `from` to `to` (negative when `to` is earlier).
    static int DaysBetween(std::chrono::year_month_day from, std::chrono::year_month_day to);
};

} // namespace game
