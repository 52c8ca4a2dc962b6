// The row store of a parsed table: keys stay unique and findable while it grows.
#include "game/tables/TextTable.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(TextTable, KeepsOrderAndRejectsTakenKeysWhileGrowing) {
    auto fields = std::make_shared<TableFields>(std::vector<std::string>{"A"});
    TextTable table;
    for (int i = 0; i < 5000; ++i) {
        // Reserving with 100 rows already stored checks that they stay findable, and going on to
        // 5000 makes the table outgrow the reservation.
        if (i == 100) table.Reserve(3000);
        ASSERT_TRUE(table.Add(std::to_string(i), TextRow(fields, {std::to_string(i)})));
        // The key i / 2 is already present in every round, even at i = 0, where it is the row just
        // added. The cell check below would show a "dup" that replaced the stored row.
        ASSERT_FALSE(table.Add(std::to_string(i / 2), TextRow(fields, {"dup"})));
    }
    ASSERT_EQ(table.Count(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(table.Entries()[i].key, std::to_string(i));
        const TextRow* row = table.Find(std::to_string(i));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Cells()[0], std::to_string(i));
    }
    EXPECT_EQ(table.Find("5000"), nullptr);
    // Lookup compares the key as given, without trimming it.
    EXPECT_EQ(table.Find(" 1"), nullptr);
    EXPECT_EQ(TextTable().Find(""), nullptr);
}

} // namespace
} // namespace game
