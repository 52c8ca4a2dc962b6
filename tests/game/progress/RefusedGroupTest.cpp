// A group of store writes that the file refuses: every manager's copy of a stored value is
// what the store holds afterwards, so the next group that is kept never writes the refused
// one. The refusal is real: the store's log file may not grow (a file-size limit, as on a
// full disk).
#include "engine/log/Log.h"
#include "game/battle/PlayScore.h"
#include "game/core/LevelMgr.h"
#include "game/core/SaveNotice.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/GradeMgr.h"
#include "game/progress/ProgressFixture.h"
#include "game/progress/ScoreMgr.h"
#include "game/progress/TaskMgr.h"
#include "game/screens/LevelReward.h"
#include "support/FileSizeLimit.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace game {
namespace {

class RefusedGroupTest : public ProgressFixture {
protected:
    void Configure(engine::EngineOptions& o) override { o.inMemoryStore = false; }

    // What the managers hold against what the store holds, as one line.
    std::string Held() {
        const GradeMgr& grade = GradeMgr::Instance();
        return "gold " + std::to_string(CurrencyMgr::Instance().Gold()) + " grade " +
               std::to_string(grade.CurGrade()) + " exp " + std::to_string(grade.CurExp()) + " best " +
               std::to_string(ScoreMgr::Instance().BestScore()) + " level " +
               std::to_string(LevelMgr::Instance().Level()) + " counter " +
               std::to_string(LevelMgr::Instance().LogLevel()) + " task2 " +
               (TaskMgr::Instance().TaskHasComplete(2) ? "done" : "doing");
    }
    std::string Stored() {
        return "gold " + std::to_string(Store().GetInt("Gold", 0)) + " grade " +
               std::to_string(Store().GetInt("Grade", 1)) + " games " + std::to_string(Store().GetInt("GameTimes", 0)) +
               " best " + std::to_string(Store().GetInt("BestScore", 0)) + " level " +
               std::to_string(Store().GetInt("level", 0)) + " counter " + std::to_string(Store().GetInt("LogLevel", 0)) +
               " task2 " + (Store().GetInt("TaskComplete2", 0) == 1 ? "done" : "doing");
    }
    // A finished level as the game-over window writes it: the reward, then the next level.
    // The balloons come one right after the other (10, 20, 30, 40 points); no shot is fired,
    // so the win earns three stars (300 points).
    void WinALevel(int balloons) {
        LevelReward::Instance().OnLevelStart();
        for (int i = 0; i < balloons; ++i) PlayScore::Instance().OnBalloon(engine::Vector3(0, 0, 0));
        LevelReward::Instance().Apply(true);
        LevelMgr::Instance().LevelUp();
    }
};

TEST_F(RefusedGroupTest, ManagersHoldWhatTheStoreHoldsAfterARefusedGroupAndTheNextGroupIsWhole) {
    AddTask(1, TaskType::GameTimes, 2);
    AddTask(2, TaskType::GameTimes, 3);
    Store().SetInt("Gold", 100);
    Store().SetInt("GameTimes", 1);
    CurrencyMgr::Instance().Init();
    GradeMgr::Instance().Init();
    ScoreMgr::Instance().Init();
    TaskMgr::Instance().Init();
    LevelMgr::Instance().SetLevel(2);
    LevelMgr::Instance().SetLogLevel(2);
    SaveNotice::Instance().Watch();
    WinALevel(3);
    const std::string before = Held();
    ASSERT_EQ(before, "gold 200 grade 1 exp 50 best 360 level 3 counter 3 task2 doing");
    ASSERT_EQ(Stored(), "gold 200 grade 1 games 2 best 360 level 3 counter 3 task2 doing");

    const std::filesystem::path wal = Store().FilePath().string() + "-wal";
    {
        // The store's log file may not grow by a byte: every commit from here on is refused.
        testsupport::FileSizeLimit full(std::filesystem::file_size(wal));
        ASSERT_TRUE(full.ok);
        log.Clear();
        WinALevel(5); // refused: gold 300, exp 100, best 440, games 3 (task 2 done), level 4
        EXPECT_EQ(Held(), before) << "the refused reward and level-up are not held in memory";
        EXPECT_EQ(Stored(), "gold 200 grade 1 games 2 best 360 level 3 counter 3 task2 doing");
        EXPECT_FALSE(Store().Saving());
        const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
        EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                                [](const std::string& e) { return e.starts_with(SaveNotice::kNotSaved); }),
                  1)
            << "the player is told once";
    }
    // Space is back: the next level is kept whole, counted from what the store held.
    log.Clear();
    WinALevel(1);
    EXPECT_EQ(Stored(), "gold 300 grade 1 games 3 best 360 level 4 counter 4 task2 done");
    EXPECT_EQ(Held(), "gold 300 grade 1 exp 100 best 360 level 4 counter 4 task2 done");
    EXPECT_TRUE(Store().Saving());
    const std::vector<std::string> infos = log.Texts(engine::LogLevel::Info);
    EXPECT_NE(std::find(infos.begin(), infos.end(), SaveNotice::kSavedAgain), infos.end());
}

} // namespace
} // namespace game
