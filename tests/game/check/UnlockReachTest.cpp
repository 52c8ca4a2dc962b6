// Every unlock of the shop and task tables reachable in play: the most a level can give
// against each condition. With ten points a balloon and nothing else (the most the longest
// made level gave before: 25.5 s at a shot each 0.2 s, 1,275 points) the best score of
// 2000 that task 4 and its item need is out of reach; what play gives now reaches it.
#include "game/check/UnlockReach.h"
#include "game/tables/RefShop.h"
#include "game/tables/RefSign.h"
#include "game/tables/RefTask.h"

#include <gtest/gtest.h>

#include <memory>

using game::LevelMost;
using game::UnlockReach;

namespace {

class UnlockReachTest : public ::testing::Test {
protected:
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        game::RefShop::cacheMap.Clear();
        game::RefSign::cacheMap.Clear();
        game::RefTask::cacheMap.Clear();
    }
    static void Task(int32_t id, game::TaskType type, int32_t condition) {
        auto r = std::make_shared<game::RefTask>();
        r->TaskId = id;
        r->TaskType = type;
        r->Condition = condition;
        game::RefTask::cacheMap.Set(id, r);
    }
    static void Item(int32_t id, game::UnLockType type, int32_t param) {
        auto r = std::make_shared<game::RefShop>();
        r->ItemId = id;
        r->UnLockType = type;
        r->Param = param;
        game::RefShop::cacheMap.Set(id, r);
    }
    static void Days(int n) {
        for (int d = 1; d <= n; ++d) {
            auto r = std::make_shared<game::RefSign>();
            r->Day = d;
            r->RewardNum = 50;
            game::RefSign::cacheMap.Set(d, r);
        }
    }
    /// The shipped tables' conditions.
    static void ShippedConditions() {
        Days(7);
        Task(1, game::TaskType::SignInDay, 3);
        Task(2, game::TaskType::SignInDay, 7);
        Task(3, game::TaskType::BestScore, 500);
        Task(4, game::TaskType::BestScore, 2000);
        Task(5, game::TaskType::GameTimes, 20);
        Task(6, game::TaskType::GradeNum, 5);
        Item(0, game::UnLockType::None, 0);
        Item(1, game::UnLockType::Gold, 500);
        Item(2, game::UnLockType::Task, 1);
        Item(3, game::UnLockType::Gold, 1500);
        Item(4, game::UnLockType::Task, 3);
        Item(5, game::UnLockType::Task, 2);
        Item(6, game::UnLockType::Gold, 3000);
        Item(7, game::UnLockType::Task, 4);
    }
};

} // namespace

TEST_F(UnlockReachTest, ABestScoreNoLevelCanGiveIsReported) {
    ShippedConditions();
    const std::vector<LevelMost> before = {{1, 605, 100, 50}, {2, 960, 100, 50}, {3, 1275, 100, 50}};
    EXPECT_EQ(UnlockReach::Unreachable(before),
              (std::vector<std::string>{"task 4: a best score of 2000, but a level gives at most 1275",
                                        "item 7: its task cannot be done (task 4: a best score of 2000, but a level gives at most 1275)"}));

    // The made levels as they play now (their length and enemies): every unlock reachable.
    const float shot = 0.2f;
    const std::vector<LevelMost> now = {UnlockReach::MostOf(1, 12.1f, shot, 8), UnlockReach::MostOf(2, 19.2f, shot, 15),
                                        UnlockReach::MostOf(3, 25.5f, shot, 27)};
    EXPECT_EQ(UnlockReach::Unreachable(now), std::vector<std::string>{});
    EXPECT_GE(now[2].score, 2000);
}

TEST_F(UnlockReachTest, EveryKindOfConditionIsWeighed) {
    Days(7);
    Task(1, game::TaskType::SignInDay, 8);
    Task(2, game::TaskType::ReliveTimes, 1);
    Task(3, game::TaskType::GradeNum, 5);
    Task(4, game::TaskType::GameTimes, 1000);
    Task(5, game::TaskType::Nothing, 0); // done as soon as the list is built
    Item(1, game::UnLockType::Gold, 350); // the sign-in alone pays 350
    Item(2, game::UnLockType::Gold, 351);
    Item(3, game::UnLockType::Task, 9);
    const std::vector<LevelMost> noPay = {{1, 100, 0, 0}};
    EXPECT_EQ(UnlockReach::Unreachable(noPay),
              (std::vector<std::string>{"task 1: 8 days signed, but the sign-in has 7",
                                        "task 2: nothing in play counts its value",
                                        "task 3: grade 5, but no level gives experience",
                                        "item 2: 351 gold, but no level pays gold",
                                        "item 3: its task cannot be done (task 9: not in the task table)"}));
    const std::vector<LevelMost> paying = {{1, 100, 100, 50}};
    EXPECT_EQ(UnlockReach::Unreachable(paying).size(), 3u) << "gold and grades pile up over wins";
}
