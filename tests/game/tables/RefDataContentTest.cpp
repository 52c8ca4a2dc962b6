// The tables shipped in the app package load cleanly and hang together: seven
// sign-in days, shop items of every unlock kind whose tasks exist.
#include "game/tables/D2TableMgr.h"

#include "engine/log/Log.h"
#include "game/tables/RefShop.h"
#include "game/tables/RefSign.h"
#include "game/tables/RefTask.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace game {
namespace {

// Opened as binary so that line ends reach the parser as they are stored. A file that cannot be
// opened gives an empty string, which Load reports.
std::string ReadAsset(const std::string& name) {
    std::ifstream in(std::string(LIFTSHOT_ASSET_DIR) + "/refdata/" + name + ".txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

template <class R>
RefMap<int32_t, R> Load(const std::string& name) {
    RefMap<int32_t, R> map;
    engine::LogCapture log;
    const std::string text = ReadAsset(name);
    EXPECT_FALSE(text.empty()) << name;
    // The parser turns ill-formed bytes into replacement characters without a message, so the log
    // check below would not notice a wrongly encoded file.
    EXPECT_TRUE(TableText::IsValidUtf8(text)) << name;
    D2TableMgr::LoadByTable(map, D2TableMgr::LoadTableByText(name, text, 2, 3));
    // Comparing the whole log allows the count line and nothing else, so any rejected row or bad
    // cell that is reported fails here.
    EXPECT_EQ(log.AllTexts(), std::vector<std::string>{"LoadTable:<" + name + "> end !!! cnt:" +
                                                       std::to_string(map.Count())})
        << name << " loads without a message";
    return map;
}

TEST(RefDataContent, SignInHasSevenDaysInOrder) {
    auto signs = Load<RefSign>("sign");
    std::vector<int32_t> days;
    for (const auto& [day, sign] : signs) {
        days.push_back(day);
        EXPECT_GT(sign->RewardNum, 0);
    }
    // Iteration follows the rows of the file, so this checks both that no day is missing and that
    // they are written in order.
    EXPECT_EQ(days, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(RefDataContent, ShopItemsUnlockByNoneGoldAndTasksThatExist) {
    auto shop = Load<RefShop>("shop");
    auto tasks = Load<RefTask>("task");
    std::set<UnLockType> kinds;
    for (const auto& [id, item] : shop) {
        kinds.insert(item->UnLockType);
        const bool placeholder = item->Desc.find("{0}") != std::string::npos;
        // The text has a "{0}" exactly when the item has a condition whose number can be filled
        // in; a free item must not show one.
        EXPECT_EQ(placeholder, item->UnLockType != UnLockType::None) << id;
        if (item->UnLockType == UnLockType::Gold) {
            EXPECT_GT(item->Param, 0) << id;
        } else if (item->UnLockType == UnLockType::Task) {
            // For a task item Param is the key of a row in the task table, while for a gold item
            // it is an amount.
            EXPECT_TRUE(tasks.Contains(item->Param)) << id;
        }
    }
    // Equality of the sets works both ways: each kind occurs at least once, and a numeric cell
    // that names no declared kind would be caught.
    EXPECT_EQ(kinds, (std::set<UnLockType>{UnLockType::None, UnLockType::Gold, UnLockType::Task}));
    // Must stop the test when item 0 is absent, because the next line uses the found record
    // directly.
    ASSERT_TRUE(shop.Contains(0)) << "item 0 is the one in use before anything is stored";
    EXPECT_EQ(shop.Find(0)->UnLockType, UnLockType::None);
}

TEST(RefDataContent, TasksWatchTheCountersTheGameWrites) {
    auto tasks = Load<RefTask>("task");
    std::set<TaskType> types;
    for (const auto& [id, task] : tasks) {
        types.insert(task->TaskType);
        EXPECT_GT(task->Condition, 0) << id;
        EXPECT_NE(task->TaskType, TaskType::Nothing) << id;
    }
    EXPECT_TRUE(types.count(TaskType::SignInDay));
    EXPECT_TRUE(types.count(TaskType::BestScore));
}

} // namespace
} // namespace game
