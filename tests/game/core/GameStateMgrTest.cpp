// The state on its own: a switch moves the current state to the previous one and runs the
// entry step it was handed, once the new state is in place; with no step it changes the
// state only.
#include "support/GameFixture.h"

#include "engine/log/Log.h"
#include "game/core/GameStateMgr.h"
#include "game/startup/GameFlow.h"

#include <string>
#include <vector>

using engine::LogLevel;
using game::GameState;
using game::GameStateMgr;

namespace {

class GameStateMgrTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GameStateMgr::SetEntryStep(&LogEntry);
    }
    void TearDown() override {
        game::GameFlow::Wire();
        GameFixture::TearDown();
    }
    /// The entry step of these tests: logs "entry PRE>CUR", as the manager holds them.
    static void LogEntry() {
        const GameStateMgr& states = GameStateMgr::Instance();
        engine::Log::Info("entry " + game::GameStateName(states.preState) + ">" +
                          game::GameStateName(states.curState));
    }
    static void Switch(GameState state) { GameStateMgr::Instance().SwitchState(state); }
};

} // namespace

TEST_F(GameStateMgrTest, TheEntryStepRunsOncePerSwitchWithTheNewStateInPlace) {
    Switch(GameState::Loading);
    Switch(GameState::None);
    Switch(GameState::Main);
    EXPECT_EQ(log.AllTexts(),
              (std::vector<std::string>{"entry None>Loading", "entry Loading>None", "entry None>Main"}));
}

TEST_F(GameStateMgrTest, SwitchingToTheCurrentStateLogsFirstAndStillRunsTheEntry) {
    Switch(GameState::Main);
    log.Clear();
    Switch(GameState::Main);
    EXPECT_EQ(log.AllTexts(),
              (std::vector<std::string>{"The Same State, Please Check Code", "entry Main>Main"}));
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"The Same State, Please Check Code"});
}

TEST_F(GameStateMgrTest, WithoutAnEntryStepASwitchChangesTheStateOnly) {
    GameStateMgr::SetEntryStep(nullptr);
    Switch(GameState::GameOver);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::GameOver);
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::None);
    EXPECT_TRUE(log.AllTexts().empty());
}
