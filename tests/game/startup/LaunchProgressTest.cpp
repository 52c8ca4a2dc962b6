// Start-up initialises the progression once the tables are loaded, in the order gold,
// grade, score, shop, tasks, sign-in: stored counters are loaded before anything reads
// them, tasks already due when the task list is built unlock their shop items (the shop
// listens first), a sign-in adds to the stored gold and completes its task, and the
// stored music switch sets the music volume.
#include "support/GameFixture.h"

#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameStateMgr.h"
#include "game/core/SoundMgr.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/GradeMgr.h"
#include "game/progress/ScoreMgr.h"
#include "game/progress/ShopMgr.h"
#include "game/progress/SignMgr.h"
#include "game/progress/TaskMgr.h"
#include "game/tables/RefShop.h"
#include "game/tables/RefSign.h"
#include "game/tables/RefTask.h"

using namespace engine;

namespace game {
namespace {

class LaunchProgressTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        ClearTables();
        GameFixture::SetUp();
        assets.Write("Scenes/Start.json",
                     R"({"roots": [{"name": "Launch", "components": [{"type": "Launch"}]}]})");
        assets.Write("Scenes/Level1.json", R"({"roots": [{"name": "Ground"}]})");
        assets.Write("refdata/shop.txt", "items\nItemId\tUnLockType\tParam\tDesc\n"
                                         "0\tNone\t0\tfirst\n"
                                         "1\tTask\t9\tdue at once\n"
                                         "2\tTask\t8\tbest score\n"
                                         "3\tTask\t7\tone sign-in\n");
        assets.Write("refdata/task.txt", "tasks\nTaskId\tTaskType\tCondition\n"
                                         "9\tGameTimes\t0\n"
                                         "8\tBestScore\t500\n"
                                         "7\tSignInDay\t1\n");
        assets.Write("refdata/sign.txt", "days\nDay\tRewardType\tRewardNum\n1\tCoin\t50\n");
    }
    void TearDown() override {
        GameFixture::TearDown();
        ClearTables();
    }
    static void ClearTables() {
        RefShop::cacheMap.Clear();
        RefSign::cacheMap.Clear();
        RefTask::cacheMap.Clear();
    }
    KeyValueStore& Store() { return rt().Store(); }
};

TEST_F(LaunchProgressTest, StartUpLoadsTheProgressionInItsOrderOnceTheTablesAreLoaded) {
    Store().SetInt("Gold", 100);
    Store().SetInt("Grade", 3);
    Store().SetInt("BestScore", 600);
    Store().SetInt("OpenMusic", 0);
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
    for (int i = 0; i < 120 && GameStateMgr::Instance().curState != GameState::Main; ++i)
        StepFrames(1);
    ASSERT_EQ(RefShop::cacheMap.Count(), 4u) << "tables loaded";

    EXPECT_EQ(CurrencyMgr::Instance().Gold(), 100);
    EXPECT_EQ(GradeMgr::Instance().CurGrade(), 3);
    EXPECT_EQ(GradeMgr::Instance().MaxExp(), 400);
    EXPECT_EQ(ScoreMgr::Instance().BestScore(), 600);
    ASSERT_TRUE(SoundMgr::Instance().bgSource);
    EXPECT_EQ(SoundMgr::Instance().bgSource->volume(), 0.0f) << "the stored music switch is off";
    ASSERT_EQ(ShopMgr::Instance().itemInfoList.size(), 4u);
    ASSERT_EQ(TaskMgr::Instance().taskInfoList.size(), 3u);
    ASSERT_EQ(SignMgr::Instance().signInfoList.size(), 1u);

    // Tasks due while the task list was built reached the shop, which was listening.
    EXPECT_EQ(Store().GetInt("UnLockItemId1", 0), 1);
    EXPECT_EQ(Store().GetInt("UnLockItemId2", 0), 1);
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(1)->itemState, ShopItemState::CanUse);
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(3)->itemState, ShopItemState::Lock);

    // A sign-in reaches the task list, whose completion unlocks the item; the reward adds
    // to the stored gold.
    EXPECT_EQ(SignMgr::Instance().signInfoList[0]->signState, SignState::CanSign);
    SignMgr::Instance().TrySign(1);
    EXPECT_EQ(Store().GetInt("Gold", 0), 150);
    EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(7));
    EXPECT_EQ(Store().GetInt("UnLockItemId3", 0), 1);
    // (This fixture has no window templates; only the progression's own errors count.)
    for (const std::string& line : log.Texts(LogLevel::Error))
        EXPECT_TRUE(line.find("null:") == std::string::npos && line.find("Fail:") == std::string::npos)
            << line;
}

} // namespace
} // namespace game
