// The stored level and counter, the level scene they load, a damaged stored level, and a
// level played again or chosen to start at, which never lowers the stored level.
#include "support/FlowFixture.h"

#include "game/core/LevelMgr.h"

using namespace engine;
using namespace testsupport;
using game::GameState;
using game::LevelMgr;

namespace {

class LevelMgrTest : public FlowFixture {
protected:
    LevelMgr& Levels() { return LevelMgr::Instance(); }
};

} // namespace

TEST_F(LevelMgrTest, AFirstRunCreatesBothKeysAndLoadsLevel1) {
    StartUpLevels();
    EXPECT_EQ(Store().GetInt("level", -1), 1);
    EXPECT_EQ(Store().GetInt("LogLevel", -1), 1);
    EXPECT_EQ(Levels().Level(), 1);
    EXPECT_EQ(Levels().LogLevel(), 1);
    EXPECT_EQ(State(), GameState::Loading);
    EXPECT_EQ(Progress().size(), 1u);
    ASSERT_TRUE(StepUntilState(GameState::Main));
    EXPECT_EQ(ActiveScene(), "Level1");
}

TEST_F(LevelMgrTest, InitKeepsStoredValues) {
    Store().SetInt("level", 2);
    Store().SetInt("LogLevel", 9);
    StartUpLevels();
    EXPECT_EQ(Levels().Level(), 2);
    EXPECT_EQ(Levels().LogLevel(), 9);
    ASSERT_TRUE(StepUntilState(GameState::Main));
    EXPECT_EQ(ActiveScene(), "Level2");
}

// The stored level counts on past the made levels; values below 1 are stored as they are,
// and the session plays level 1 then.
TEST_F(LevelMgrTest, TheLevelSetterStoresEveryLevelWithoutWrapping) {
    struct Case {
        int set, stored, played;
    };
    const Case cases[] = {{1, 1, 1}, {3, 3, 3}, {4, 4, 4}, {17, 17, 17}, {0, 0, 1}, {-2, -2, 1}};
    for (const Case& c : cases) {
        Levels().SetLevel(c.set);
        EXPECT_EQ(Store().GetInt("level", -99), c.stored) << c.set;
        EXPECT_EQ(Levels().Level(), c.played) << c.set;
    }
}

TEST_F(LevelMgrTest, LevelUpAfterTheLastMadeLevelStoresLevel4AndTheCounterGoesOn) {
    Store().SetInt("level", 3);
    Store().SetInt("LogLevel", 3);
    StartUpLevels();
    Levels().LevelUp();
    EXPECT_EQ(Store().GetInt("level", -1), 4);
    EXPECT_EQ(Store().GetInt("LogLevel", -1), 4);
    EXPECT_EQ(Levels().Level(), 4);
    ASSERT_TRUE(StepUntilState(GameState::Main));
    Levels().LoadLevel();
    ASSERT_TRUE(StepUntilState(GameState::Main));
    EXPECT_EQ(ActiveScene(), "Level1") << "level 4 plays in the meadow, the scene of level 1";
}

// A level played again (or started at with --level) is played without being stored; winning
// it goes on to the level after it, and the stored level only ever rises.
TEST_F(LevelMgrTest, ALevelPlayedAgainNeverLowersTheStoredLevel) {
    Store().SetInt("level", 9);
    Store().SetInt("LogLevel", 12);
    Levels().SetStartLevel(2);
    StartUpLevels();
    EXPECT_EQ(Levels().Level(), 2);
    ASSERT_TRUE(StepUntilState(GameState::Main));
    EXPECT_EQ(ActiveScene(), "Level2");
    struct Step {
        int played, stored;
    };
    // 2 -> 3 ... -> 9 keep 9 stored; 9 -> 10 raises it.
    for (const Step& s : {Step{3, 9}, Step{4, 9}, Step{5, 9}, Step{6, 9}, Step{7, 9}, Step{8, 9}, Step{9, 9}, Step{10, 10}}) {
        Levels().LevelUp();
        EXPECT_EQ(Levels().Level(), s.played);
        EXPECT_EQ(Store().GetInt("level", -1), s.stored) << "after winning level " << s.played - 1;
    }
    EXPECT_EQ(Store().GetInt("LogLevel", -1), 20) << "the counter counts every level won";
    Levels().PlayLevel(4);
    EXPECT_EQ(Levels().Level(), 4);
    EXPECT_EQ(Store().GetInt("level", -1), 10);
}

// A stored level below 1 (a damaged store) loads level 1, the session plays level 1, and the
// stored value is kept; the next level-up stores the level after the one played.
TEST_F(LevelMgrTest, AStoredLevelBelowOneLoadsLevel1AndKeepsTheValue) {
    for (int damaged : {0, -3}) {
        SCOPED_TRACE(damaged);
        Restart();
        Store().SetInt("level", damaged);
        StartUpLevels();
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  std::vector<std::string>{"Stored level " + std::to_string(damaged) +
                                           " is below 1; loading Level1 (the stored value is kept until the "
                                           "next level-up)"});
        ASSERT_TRUE(StepUntilState(GameState::Main));
        EXPECT_EQ(ActiveScene(), "Level1");
        EXPECT_EQ(Levels().Level(), 1);
        EXPECT_EQ(Store().GetInt("level", 0), damaged);
        Levels().LevelUp();
        EXPECT_EQ(Store().GetInt("level", 0), 2);
        EXPECT_EQ(Levels().Level(), 2);
    }
}

// A level played again never lowers the stored level: its win goes on to the next level,
// played again as well, until the stored level is reached.
TEST_F(LevelMgrTest, AReplayPlaysAnEarlierLevelWithoutLoweringTheStoredLevel) {
    Store().SetInt("level", 3);
    Store().SetInt("LogLevel", 5);
    StartUpLevels();
    ASSERT_TRUE(StepUntilState(GameState::Main));
    Levels().Replay(1);
    EXPECT_TRUE(Levels().Replaying());
    EXPECT_EQ(Levels().Level(), 1);
    EXPECT_EQ(Levels().StoredLevel(), 3);
    EXPECT_EQ(Levels().SceneNameOfPlayedLevel(), "Level1");
    ASSERT_TRUE(StepUntilState(GameState::Main));
    EXPECT_EQ(ActiveScene(), "Level1");

    struct Step {
        int played, stored, counter;
        bool replaying;
    };
    const Step afterWins[] = {{2, 3, 6, true}, {3, 3, 7, false}};
    for (const Step& s : afterWins) {
        Levels().LevelUp();
        EXPECT_EQ(Levels().Level(), s.played);
        EXPECT_EQ(Store().GetInt("level", 0), s.stored);
        EXPECT_EQ(Store().GetInt("LogLevel", 0), s.counter);
        EXPECT_EQ(Levels().Replaying(), s.replaying);
    }

    // The stored level itself, or a level not reached, plays the stored level.
    for (int level : {3, 7, 0}) {
        Levels().Replay(level);
        EXPECT_EQ(Levels().Level(), 3) << level;
        EXPECT_FALSE(Levels().Replaying()) << level;
        EXPECT_EQ(Levels().SceneNameOfPlayedLevel(), "Level3") << level;
    }
}
