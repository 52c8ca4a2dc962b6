// State switches as the start-up wiring makes them: every switch closes the open windows
// of groups 0 to 4, by group, before it opens the window of the new state.
#include "support/FlowFixture.h"

#include "game/screens/LoadingWindow.h"

using namespace engine;
using namespace testsupport;
using game::GameState;

namespace {

// Opens three windows in the order WinA (group 4), WinB (group 1), WinC (no group given), so
// closing them simply in opening order would not give the expected sequence.
class StateEntryTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // A loading window whose activation shows in the hook journal.
        assets.Write("ui/Win_LoadingWindow.json", R"({"name": "LoadingWindow", "components": [
            {"type": "LoadingWindow"}, {"type": "WindowInfo", "group": 1},
            {"type": "ActiveProbe", "label": "LoadingWindow"}]})");
        WriteWindow("WinA", R"(, "group": 4)");
        WriteWindow("WinB", R"(, "group": 1)");
        WriteWindow("WinC", "");
        Windows().OpenWindow<WinA>();
        Windows().OpenWindow<WinB>();
        Windows().OpenWindow<WinC>();
        // Fetching the loading window before the journal is emptied keeps any entries from its
        // creation out of what the tests read.
        game::LoadingWindow::Instance();
        TakeHooks();
    }
    game::GameStateMgr& States() { return game::GameStateMgr::Instance(); }
    /// The closing and activation entries of the journal, in order.
    std::vector<std::string> ClosesAndOpens() {
        std::vector<std::string> out;
        // TakeHooks also empties the journal, so each call reports only what happened since the
        // last one. rfind with position 0 is a prefix test.
        for (const std::string& h : TakeHooks())
            if (h.rfind("ClearMsg:", 0) == 0 || h.rfind("Activated:", 0) == 0) out.push_back(h);
        return out;
    }
};

} // namespace

// WinC was written without a group and still closes ahead of group 1, so it counts as group 0.
TEST_F(StateEntryTest, ASwitchClosesGroupsZeroToFourInOrderBeforeOpening) {
    States().SwitchState(GameState::Loading);
    EXPECT_EQ(ClosesAndOpens(), (std::vector<std::string>{"ClearMsg:WinC", "ClearMsg:WinB", "ClearMsg:WinA",
                                                          "Activated:LoadingWindow"}));
    EXPECT_EQ(Windows().openList, std::vector<std::string>{"LoadingWindow"});
    EXPECT_EQ(States().curState, GameState::Loading);
    EXPECT_EQ(States().preState, GameState::None);

    // The loading window is in group 1, so the sweep for None closes it too.
    States().SwitchState(GameState::None);
    EXPECT_TRUE(Windows().openList.empty()) << "None closes every group and opens nothing";
    EXPECT_EQ(States().preState, GameState::Loading);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// The second switch closes the loading window with its group and then activates it again. Only its
// activation is expected in the journal, as the first TakeHooks dropped the entries of the three
// other windows.
TEST_F(StateEntryTest, SwitchingToTheCurrentStateLogsAndStillReopens) {
    States().SwitchState(GameState::Loading);
    TakeHooks();
    States().SwitchState(GameState::Loading);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"The Same State, Please Check Code"});
    EXPECT_EQ(ClosesAndOpens(), (std::vector<std::string>{"Activated:LoadingWindow"}));
    EXPECT_TRUE(game::LoadingWindow::Instance()->hasOpen);
    // The repeated switch overwrites preState as well: it was None after the first switch and is
    // now Loading.
    EXPECT_EQ(States().preState, GameState::Loading);
}

// The three windows from SetUp are closed even though no window belongs to state 7, so the closing
// does not depend on the state being known.
TEST_F(StateEntryTest, AnUndefinedStateLogsItsNumberAndLeavesEveryGroupClosed) {
    States().SwitchState(static_cast<GameState>(7));
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Undefined:7"});
    EXPECT_TRUE(Windows().openList.empty());
}
