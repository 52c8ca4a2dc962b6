/*
 * Converts calendar dates to and from fixed-width text and counts the days between them. Parse
 * checks the shape, then the digits, then the calendar.
 */
#include "game/progress/IsoDate.h"

#include <cstdio>

namespace game {

namespace {
// Digits only: sscanf would also take signs and blanks.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        // Moves the earlier digits up one decimal place: "12" gives 1, then 12.
        out = out * 10 + (text[i] - '0');
    }
    return true;
}
} // namespace

std::string IsoDate::Format(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

std::optional<std::chrono::year_month_day> IsoDate::Parse(std::string_view text) {
    int y = 0, m = 0, d = 0;
    // The length comes first: it keeps the fixed positions here and in ReadDigits inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, m) || !ReadDigits(text, 8, 2, d))
        return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                     std::chrono::day{static_cast<unsigned>(d)}};
    // Digits alone would admit 2023-02-30.
    if (!date.ok()) return std::nullopt;
    return date;
}

int IsoDate::DaysBetween(std::chrono::year_month_day from, std::chrono::year_month_day to) {
    // Day counts include leap days: 2024-02-28 to 2024-03-01 is 2.
    return static_cast<int>((std::chrono::sys_days{to} - std::chrono::sys_days{from}).count());
}

} // namespace game
