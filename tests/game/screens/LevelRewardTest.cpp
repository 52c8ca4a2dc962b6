// The level-end reward, applied when the game-over window opens and shown on it: a win
// pays 100 gold and 50 experience and earns stars from its shots against the par; the
// coins of the enemies knocked out are paid; the score is what play earned plus 100 a
// star; a higher score becomes the best; each level end counts one game played. Applied
// once per level, whatever opens the window again.
#include "game/screens/ProgressScreenFixture.h"

#include "game/battle/PlayScore.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/LocalSave.h"
#include "game/core/Send.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/GradeMgr.h"
#include "game/progress/ScoreMgr.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/LevelReward.h"
#include "game/startup/GameFlow.h"

#include <climits>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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
    /// `n` balloons hung one right after the other (a combo: 10, 20, 30, ... points).
    static void AttachBalloons(int n) {
        for (int i = 0; i < n; ++i) game::PlayScore::Instance().OnBalloon(Vector3(0, 0, 0));
    }
    static void Shots(int n) {
        for (int i = 0; i < n; ++i) game::Send::SendMsg<game::SendType::OnBulltEnable>({Ref<GameObject>()});
    }
    /// An enemy off its move point (25 points, 5 coins).
    static void KnockOut() {
        GameObject* enemy = GameObject::Create("Enemy");
        game::Send::SendMsg<game::SendType::RemoveEnemy>({Ref<Transform>(enemy->transform())});
    }
    void EndLevel(bool won) {
        game::GameFlow::ShowResult(won);
        game::GameStateMgr::Instance().SwitchState(GameState::GameOver);
        StepSeconds(0.4f);
    }
    std::string Shown() { return GameOverWindow::Instance()->txtReward->text; }
    void NextLevel() {
        game::GameStateMgr::Instance().SwitchState(GameState::Main); // opens the main window: OnGameStart
        StepSeconds(0.4f);
    }
};

// The same over a store file, for the tests that kill a process while it writes.
class LevelRewardOnDiskTest : public LevelRewardTest {
protected:
    void Configure(EngineOptions& o) override {
        LevelRewardTest::Configure(o);
        o.inMemoryStore = false;
    }
};

// Kills the process at the n-th progression message, each of which follows a write.
int messagesLeft = 0;
void KillAtTheNthMessage() {
    if (--messagesLeft == 0) raise(SIGKILL);
}

} // namespace

TEST_F(LevelRewardTest, AWinPaysGoldCoinsExperienceAndStarsAndScoresTheLevelsPlay) {
    AttachBalloons(3); // 10 + 20 + 30
    KnockOut();        // 25 points, 5 coins
    Shots(12);         // level 1's par is 10: two stars (up to 15)
    EndLevel(true);
    EXPECT_EQ(Store().GetInt("Gold", 0), 105);
    EXPECT_EQ(game::GradeMgr::Instance().CurExp(), 50);
    EXPECT_EQ(game::ScoreMgr::Instance().Score(), 60 + 25 + 200);
    EXPECT_EQ(Store().GetInt("BestScore", 0), 285);
    EXPECT_EQ(Store().GetInt("LevelStars1", 0), 2);
    EXPECT_EQ(Store().GetInt("GameTimes", 0), 1);
    EXPECT_EQ(Shown(), "<color=#E69A00>+105 gold</color>   <color=#3F8FE0>+50 XP</color>\n"
                       "12 shots (par 10)   <color=#E53935>NEW BEST!</color>");

    // The next level counts only its own play; a loss pays its coins but no stars; a lower
    // score keeps the best.
    NextLevel();
    EXPECT_EQ(game::ScoreMgr::Instance().Score(), 0);
    AttachBalloons(1);
    KnockOut();
    EndLevel(false);
    EXPECT_EQ(Store().GetInt("Gold", 0), 110) << "a loss pays only its coins";
    EXPECT_EQ(game::ScoreMgr::Instance().Score(), 35);
    EXPECT_EQ(Store().GetInt("BestScore", 0), 285);
    EXPECT_EQ(Store().GetInt("GameTimes", 0), 2);
    StepSeconds(1.0f);
    EXPECT_EQ(GameOverWindow::Instance()->txtScore->text, "Score 35") << "counted up to the score";
    EXPECT_EQ(Shown(), "<color=#E69A00>+5 gold</color>\nBest 285");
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

TEST_F(LevelRewardTest, GoldAndGamesPlayedStopAtTheIntLimit) {
    game::CurrencyMgr::Instance().SetGold(INT_MAX - 50);
    Store().SetInt("GameTimes", INT_MAX);
    EndLevel(true);
    EXPECT_EQ(Store().GetInt("Gold", 0), INT_MAX);
    EXPECT_EQ(game::CurrencyMgr::Instance().Gold(), INT_MAX);
    EXPECT_EQ(Store().GetInt("GameTimes", 0), INT_MAX);
}

// A process killed after any write of the reward leaves the whole reward in the save, or
// none of it (never the gold paid and the game not counted).
TEST_F(LevelRewardOnDiskTest, AKillDuringTheRewardLeavesAllOfItOrNone) {
    AttachBalloons(3);
    KnockOut();
    using game::SendType;
    const game::MsgSubscription progression[] = {
        game::Subscribe<SendType::ScoreChange>(&KillAtTheNthMessage),
        game::Subscribe<SendType::TaskValueChange>(&KillAtTheNthMessage),
        game::Subscribe<SendType::GoldChange>(&KillAtTheNthMessage),
        game::Subscribe<SendType::ExpChange>(&KillAtTheNthMessage),
        game::Subscribe<SendType::GradeChange>(&KillAtTheNthMessage)};
    bool someKilled = false, someWhole = false;
    for (int killAt = 1; !someWhole; ++killAt) {
        SCOPED_TRACE("killed at message " + std::to_string(killAt));
        ASSERT_LT(killAt, 20);
        pid_t pid = fork();
        if (pid == 0) {
            messagesLeft = killAt;
            for (const game::MsgSubscription& s : progression) game::Send::RegisterMsg(s);
            game::LevelReward::Instance().Apply(true);
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
        auto saved = KeyValueStore::Open(saves.Path(), nullptr);
        ASSERT_NE(saved, nullptr);
        // Gold with the knock-out's coins, the score, the game counted and the level's stars.
        const std::vector<int> found = {saved->GetInt("Gold", 0), saved->GetInt("BestScore", 0),
                                        saved->GetInt("GameTimes", 0), saved->GetInt("GradeNum", 0),
                                        saved->GetInt("LevelStars1", 0)};
        if (killed) {
            someKilled = true;
            EXPECT_EQ(found, (std::vector<int>{0, 0, 0, 0, 0}));
        } else {
            someWhole = true;
            EXPECT_EQ(found, (std::vector<int>{105, 60 + 25 + 300, 1, 1, 3}));
        }
    }
    EXPECT_TRUE(someKilled);
}
