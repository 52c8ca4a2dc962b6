// The level-end reward, applied when the game-over window opens and shown on it: a win
// pays 100 gold and 50 experience; the score is 10 per balloon attached during the level;
// a higher score becomes the best; each level end counts one game played. Applied once
// per level, whatever opens the window again.
#include "game/screens/ProgressScreenFixture.h"

#include "game/battle/BulltMgr.h"
#include "game/core/LocalSave.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/GradeMgr.h"
#include "game/progress/ScoreMgr.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/LevelReward.h"

using namespace engine;
using namespace testsupport;
using game::GameOverWindow;
using game::GameState;

namespace {

class LevelRewardTest : public ProgressScreenFixture {
protected:
    void SetUp() override {
        ProgressScreenFixture::SetUp();
        StartProgress();
        StartUpLevels();
        ASSERT_TRUE(StepUntilState(GameState::Main));
    }
    /// `n` balloons on one lifted object, as the battle counts them.
    void AttachBalloons(int n) {
        GameObject* lifted = GameObject::Create("Enemy");
        game::BulltMgr::Instance().balloonDic[Ref<GameObject>(lifted)] += n;
    }
    void EndLevel(bool won) {
        GameOverWindow::Instance()->OnGameOver(won);
        GameOverWindow::Instance()->hasOpen = false;
        game::GameStateMgr::Instance().SwitchState(GameState::GameOver);
        StepSeconds(0.4f);
    }
    std::string Shown() { return GameOverWindow::Instance()->txtReward->text; }
    void NextLevel() {
        game::GameStateMgr::Instance().SwitchState(GameState::Main); // opens the main window: OnGameStart
        StepSeconds(0.4f);
    }
};

} // namespace

TEST_F(LevelRewardTest, AWinPaysGoldAndExperienceAndScoresTheLevelsBalloons) {
    AttachBalloons(2);
    AttachBalloons(1);
    EndLevel(true);
    EXPECT_EQ(Store().GetInt("Gold", 0), 100);
    EXPECT_EQ(game::GradeMgr::Instance().CurExp(), 50);
    EXPECT_EQ(game::ScoreMgr::Instance().Score(), 30);
    EXPECT_EQ(Store().GetInt("BestScore", 0), 30);
    EXPECT_EQ(Store().GetInt("GameTimes", 0), 1);
    EXPECT_EQ(Shown(), "<color=#E69A00>+100 gold</color>   <color=#3F8FE0>+50 exp</color>\n"
                       "Score 30   <color=#E53935>NEW BEST!</color>");

    // The next level counts only its own balloons; a lower score keeps the best.
    NextLevel();
    EXPECT_EQ(game::ScoreMgr::Instance().Score(), 0);
    AttachBalloons(1);
    EndLevel(false);
    EXPECT_EQ(Store().GetInt("Gold", 0), 100) << "no gold for a loss";
    EXPECT_EQ(game::ScoreMgr::Instance().Score(), 10);
    EXPECT_EQ(Store().GetInt("BestScore", 0), 30);
    EXPECT_EQ(Store().GetInt("GameTimes", 0), 2);
    EXPECT_EQ(Shown(), "Score 10   Best 30");
}

TEST_F(LevelRewardTest, TheRewardIsAppliedOncePerLevelAndFollowsTheResultShown) {
    // Filled as a win, then as a loss before it opens: the loss is shown and rewarded.
    GameOverWindow::Instance()->OnGameOver(true);
    EndLevel(false);
    EXPECT_EQ(Store().GetInt("Gold", 0), 0);
    EXPECT_EQ(GameOverWindow::Instance()->txtGameOver->text, "Restart");

    // Opened again within the same level: no second reward.
    game::GameStateMgr::Instance().SwitchState(GameState::None);
    EndLevel(true);
    EXPECT_EQ(Store().GetInt("Gold", 0), 0);
    EXPECT_EQ(Store().GetInt("GameTimes", 0), 1);

    // Opened without a result: no reward, no reward line.
    NextLevel();
    game::GameStateMgr::Instance().SwitchState(GameState::GameOver);
    StepSeconds(0.4f);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Store().GetInt("GameTimes", 0), 1);
}

TEST_F(LevelRewardTest, WinsRaiseTheGradeThroughTheExperience) {
    for (int level = 0; level < 4; ++level) {
        EndLevel(true);
        NextLevel();
    }
    EXPECT_EQ(game::GradeMgr::Instance().CurGrade(), 2) << "200 experience reach grade 2";
    EXPECT_EQ(game::GradeMgr::Instance().CurExp(), 0);
    EXPECT_EQ(Store().GetInt("Grade", 0), 2);
    EXPECT_EQ(Store().GetInt("GradeNum", 0), 2);
    EXPECT_EQ(Store().GetInt("Gold", 0), 400);
}
