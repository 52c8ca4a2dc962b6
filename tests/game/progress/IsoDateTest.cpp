// The stored date text: one fixed form, read back exactly, and anything else refused.
#include "game/progress/IsoDate.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using namespace std::chrono;

TEST(IsoDateTest, WritesAndReadsBackTheSameDate) {
    // The year 999 checks the padding to four digits, without which the text would not have the
    // fixed form that Parse demands. The leap day checks that a valid 29 February is accepted.
    for (year_month_day d :
         {2024y / February / 29d, 2023y / December / 31d, 2025y / January / 1d, 999y / March / 5d}) {
        std::string text = IsoDate::Format(d);
        ASSERT_EQ(IsoDate::Parse(text), d) << text;
    }
    EXPECT_EQ(IsoDate::Format(2024y / March / 5d), "2024-03-05");
    EXPECT_EQ(IsoDate::Format(999y / March / 5d), "0999-03-05");
}

TEST(IsoDateTest, RefusesEveryOtherText) {
    // The right shape is not enough: 2023-02-29 and 2024-02-30 fit the pattern but are no calendar
    // dates. Blanks at either end, a sign in place of a digit, a trailing time and full-width
    // digits are refused as well.
    for (const char* text : {"", "2024-3-5", "05/03/2024", "3/5/2024 12:00:00 AM", "2024-02-30", "2023-02-29",
                             "2024-13-01", "2024-00-10", "2024-01-00", " 2024-01-01", "2024-01-01 ",
                             "+024-01-01", "2024-01-01T00:00:00", "２０２４-01-01", "2024/01/01"})
        EXPECT_EQ(IsoDate::Parse(text), std::nullopt) << text;
}

TEST(IsoDateTest, DaysBetweenCountsCalendarDaysAcrossMonthsAndBackwards) {
    // 2024 is a leap year, so 29 February lies between the two dates and the result is 2. Swapping
    // the arguments only flips the sign.
    EXPECT_EQ(IsoDate::DaysBetween(2024y / February / 28d, 2024y / March / 1d), 2);
    EXPECT_EQ(IsoDate::DaysBetween(2023y / December / 31d, 2024y / January / 1d), 1);
    EXPECT_EQ(IsoDate::DaysBetween(2024y / March / 1d, 2024y / February / 28d), -2);
    EXPECT_EQ(IsoDate::DaysBetween(2024y / March / 1d, 2024y / March / 1d), 0);
}

} // namespace
} // namespace game
