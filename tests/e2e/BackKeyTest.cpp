// The back key (Escape) on the shipped game, headless, pressed through the engine's input:
// before the level starts it opens nothing; during play it pauses; over the pause window's
// settings it closes the settings first, then the pause window, and play goes on; on the
// game-over window it leaves the window where it is.
#include "PlayFixture.h"

#include "engine/input/Input.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/PauseMgr.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/PauseWindow.h"
#include "game/screens/SettingWindow.h"
#include "game/windowkit/WindowMgr.h"

using game::GameState;
using game::PauseMgr;

namespace {

class BackKeyTest : public e2e::PlayFixture {
protected:
    engine::ScriptedInputSource& Pointer() {
        return dynamic_cast<engine::ScriptedInputSource&>(*eng->runtime().inputSource);
    }
    void Escape() {
        eng->runtime().input.PressKey(engine::KeyCode::Escape);
        StepFrames(30); // long enough for an open or close animation
    }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) eng->StepFrame();
    }
    static bool Open(const game::BaseWindow* w) { return w && w->hasOpen; }
};

} // namespace

TEST_F(BackKeyTest, EscapePausesPlayAndClosesTheTopmostWindowOtherwise) {
    Start(false, [](engine::EngineOptions& o) { o.levels = 1; });
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 600));
    StepFrames(30);
    Escape();
    EXPECT_FALSE(Open(game::PauseWindow::Instance())) << "a level that waits for its first press has no pause";

    Pointer().Set({engine::Vector2(270, 300), true}); // the first press starts the level
    StepFrames(2);
    Pointer().SetHeld(false);
    StepFrames(60);
    ASSERT_FALSE(PauseMgr::Instance().IsPaused());

    const struct {
        const char* what;
        bool pause, settings, paused;
    } presses[] = {
        {"during play: the pause window", true, false, true},
        {"over the pause window: closes it, play goes on", false, false, false},
        {"again during play", true, false, true},
    };
    for (const auto& p : presses) {
        Escape();
        EXPECT_EQ(Open(game::PauseWindow::Instance()), p.pause) << p.what;
        EXPECT_EQ(PauseMgr::Instance().IsPaused(), p.paused) << p.what;
    }
    game::PauseWindow::Instance()->OnSettingClick();
    StepFrames(30);
    ASSERT_TRUE(Open(game::SettingWindow::Instance()));
    Escape();
    EXPECT_FALSE(Open(game::SettingWindow::Instance())) << "the settings on top close first";
    EXPECT_TRUE(Open(game::PauseWindow::Instance()));
    Escape();
    EXPECT_FALSE(Open(game::PauseWindow::Instance()));
    EXPECT_FALSE(PauseMgr::Instance().IsPaused());

    ASSERT_TRUE(StepUntil([&] { return State() == GameState::GameOver; }, 60 * 90)) << "the player never shoots";
    StepFrames(60);
    Escape();
    EXPECT_TRUE(Open(game::GameOverWindow::Instance())) << "the game-over window is the state's, not a pop-up";
    EXPECT_FALSE(Open(game::PauseWindow::Instance()));
}
