// Scene loading between states: progress messages once per frame from inside the call,
// the switch to the next state once the scene is in, and a scene missing from the package.
#include "support/FlowFixture.h"

#include "game/core/LoadSceneMgr.h"
#include "game/screens/LoadingWindow.h"

using namespace engine;
using namespace testsupport;
using game::GameState;

namespace {

// Drives scene loads through the loader singleton and judges them from outside: by the flow state,
// the progress values the fixture records, the active scene and the loading window. An
// asynchronous load moves on only when a test steps frames, so the tests can look at what happens
// between two frames. The synchronous path and the missing scene are the contrasting cases, one
// that never passes through visible progress and one that never leaves Loading.
class LoadSceneMgrTest : public FlowFixture {
protected:
    game::LoadSceneMgr& Loader() { return game::LoadSceneMgr::Instance(); }
};

} // namespace

TEST_F(LoadSceneMgrTest, TheFirstProgressIsSentInsideTheCallThenOnePerFrameUntilTheSwitch) {
    Loader().LoadScene("Level2", GameState::Main, false);
    EXPECT_EQ(State(), GameState::Loading);
    ASSERT_EQ(Progress().size(), 1u) << "the first LoadingProgress goes out before LoadScene returns";
    EXPECT_LT(Progress()[0], 1.0f);
    EXPECT_TRUE(game::LoadingWindow::Instance()->hasOpen);

    int frames = 0;
    // The limit of 60 frames turns a load that never finishes into a failed state check below
    // instead of a hang.
    while (State() == GameState::Loading && frames < 60) {
        const size_t before = Progress().size();
        StepFrames(1);
        ++frames;
        // The frame that makes the switch is exempt from the count, because the state has already
        // left Loading when it is looked at.
        if (State() == GameState::Loading) {
            ASSERT_EQ(Progress().size(), before + 1) << "frame " << frames;
        }
    }
    EXPECT_EQ(State(), GameState::Main);
    EXPECT_GT(frames, 1) << "the switch comes on a later frame";
    EXPECT_EQ(ActiveScene(), "Level2");
    EXPECT_TRUE(std::is_sorted(Progress().begin(), Progress().end()));
    for (float p : Progress())
        EXPECT_LT(p, 1.0f) << "1 is never sent";
    EXPECT_EQ(GameStarts(), 1) << "the main window opened once";
    EXPECT_FALSE(game::LoadingWindow::Instance()->hasOpen);
}

TEST_F(LoadSceneMgrTest, TheLoadingWindowShowsTheProgressItReceives) {
    Loader().LoadScene("Level1", GameState::Main, false);
    StepFrames(2);
    game::LoadingWindow* loading = game::LoadingWindow::Instance();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->txtPercent);
    ASSERT_TRUE(loading->barFill);
    const float last = Progress().back();
    EXPECT_FLOAT_EQ(loading->progress, last);
    // The cast cuts the fraction off, so a progress of 0.999 reads as 99% and not 100%.
    EXPECT_EQ(loading->txtPercent->text, "Loading " + std::to_string(static_cast<int>(last * 100)) + "%");
    EXPECT_FLOAT_EQ(loading->barFill->anchorMax.x, last);

    StepUntilState(GameState::Main);
    const float shown = loading->progress;
    // Sent by hand after the switch: a window that still listened would now hold 0.5 instead of
    // the last value of the load.
    game::Send::SendMsg<game::SendType::LoadingProgress>({0.5f});
    EXPECT_FLOAT_EQ(loading->progress, shown) << "a closed loading window does not listen";
}

TEST_F(LoadSceneMgrTest, TheSynchronousPathSwitchesAtOnce) {
    Loader().LoadScene("Level3", GameState::Main, true);
    EXPECT_EQ(State(), GameState::Main);
    EXPECT_EQ(ActiveScene(), "Level3");
    EXPECT_TRUE(Progress().empty());
}

TEST_F(LoadSceneMgrTest, ASceneMissingFromThePackageEndsTheLoadWithAnError) {
    Loader().LoadScene("Level9", GameState::Main, false);
    StepFrames(10);
    EXPECT_TRUE(Progress().empty()) << "no endless progress 0";
    EXPECT_EQ(State(), GameState::Loading);
    EXPECT_TRUE(
        log.Has(LogLevel::Error, "LoadSceneAsyn: scene Level9 is not in the package; staying in Loading"));
}
