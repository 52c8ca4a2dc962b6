// A level played in a real window (Xvfb in ./test) through the window system's own events.
// Coming back after an interruption: a lost focus, a minimised window or a hidden one (a
// hidden browser tab arrives as the same event) opens the pause window over a level being
// played, and the level stays still after the window is back until the player taps Resume.
// Taps are mouse events in the window's queue, pressed and released between two frames; a
// quick tap on the pause button right after letting go of a shot is not lost.
// The tests that follow the window's focus need a display of their own (CTest runs them as
// DesktopEventsOnOwnDisplay, under an Xvfb of their own): on a shared one, the windows of
// other tests take the focus as they open.
#include "PlayFixture.h"

#include "engine/platform/Display.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/autoplay/ButtonTap.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/PauseMgr.h"
#include "game/screens/MainWindow.h"
#include "game/screens/PauseWindow.h"

#include <SDL.h>
#include <cstdlib>

using engine::Vector2;
using game::GameState;
using game::PauseMgr;

namespace {

class DesktopEventsTest : public e2e::PlayFixture {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run the suite through ./test, under Xvfb)";
        Start(false, [](engine::EngineOptions& o) {
            o.headless = false;
            o.width = kWidth;
            o.height = kHeight;
        });
        if (eng) eng->runtime().GetOrAdd<engine::Display>().followWindowFocus = false;
    }
    /// The window follows its focus, as a player's does; only where no other window comes.
    bool FollowFocus() {
        if (!std::getenv("LIFTSHOT_OWN_DISPLAY")) return false;
        eng->runtime().GetOrAdd<engine::Display>().followWindowFocus = true;
        return true;
    }
    static void WindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    static void MouseButton(bool down, Vector2 at) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(at.x);
        e.button.y = kHeight - static_cast<int>(at.y); // the window counts from the top
        SDL_PushEvent(&e);
    }
    /// A quick click: pressed and released before the next frame reads the pointer.
    void Click(Vector2 at) {
        MouseButton(true, at);
        MouseButton(false, at);
        Steps(1);
    }
    void StepSeconds(float s) { Steps(static_cast<int>(s * 60)); }
    /// The level set up, the loading window gone, and play started by a click on the level.
    void Play() {
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 600));
        StepSeconds(0.5f);
        Click(Vector2(270, 300));
        StepSeconds(1);
        ASSERT_FALSE(PauseMgr::Instance().IsPaused()) << "the click on the level started it";
    }
};

} // namespace

TEST_F(DesktopEventsTest, ALevelLeftForAWhileComesBackInThePauseWindowAndGoesOnFromResume) {
    if (!FollowFocus()) GTEST_SKIP() << "needs a display of its own (DesktopEventsOnOwnDisplay)";
    ASSERT_NO_FATAL_FAILURE(Play());
    const struct {
        const char* what;
        Uint8 away, back;
    } cases[] = {
        {"the focus goes to another window", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {"the window is minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {"the window is hidden", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
    };
    for (const auto& c : cases) {
        WindowEvent(c.away);
        Steps(1);
        EXPECT_FALSE(engine::Screen::hasFocus()) << c.what;
        game::PauseWindow* pause = game::PauseWindow::Instance();
        ASSERT_TRUE(pause && pause->hasOpen) << c.what << ": the pause window opens at once";
        const float heldAt = engine::Time::time();
        StepSeconds(1);
        WindowEvent(c.back);
        StepSeconds(1);
        EXPECT_TRUE(engine::Screen::hasFocus()) << c.what;
        EXPECT_EQ(engine::Time::time(), heldAt) << c.what << ": back, the level still stands";
        EXPECT_TRUE(pause->hasOpen) << c.what;

        Click(game::ButtonTap::CentreOf(*pause->btnResume));
        StepSeconds(1);
        EXPECT_FALSE(pause->hasOpen) << c.what;
        EXPECT_GT(engine::Time::time(), heldAt) << c.what << ": Resume lets it go on";
        EXPECT_FALSE(PauseMgr::Instance().IsPaused()) << c.what;
    }
}

TEST_F(DesktopEventsTest, LeavingALevelThatWaitsForItsFirstPressOpensNoPauseWindow) {
    if (!FollowFocus()) GTEST_SKIP() << "needs a display of its own (DesktopEventsOnOwnDisplay)";
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 600));
    StepSeconds(0.5f);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    StepSeconds(1);
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    StepSeconds(1);
    game::PauseWindow* pause = game::PauseWindow::Instance();
    EXPECT_FALSE(pause && pause->hasOpen) << "nothing runs yet: the menu stays in front";
    EXPECT_TRUE(game::MainWindow::Instance()->hud.menu->activeSelf());
    EXPECT_FALSE(PauseMgr::Instance().HoldsOtherThan(game::PauseReason::WaitingForStart));
}

TEST_F(DesktopEventsTest, AQuickTapOnThePauseButtonRightAfterAShotIsNotLost) {
    ASSERT_NO_FATAL_FAILURE(Play());
    const Vector2 level(270, 400);
    MouseButton(true, level);
    StepSeconds(0.5f);
    ASSERT_GT(game::PlayerMgr::Instance().lastShootTime, 0) << "the held button shoots";
    const engine::Button* pauseButton = game::MainWindow::Instance()->hud.btnPause.Get();
    ASSERT_NE(pauseButton, nullptr);
    // Let go of the shot and tap the pause button, all between two frames.
    MouseButton(false, level);
    Click(game::ButtonTap::CentreOf(*pauseButton));
    game::PauseWindow* pause = game::PauseWindow::Instance();
    EXPECT_TRUE(pause && pause->hasOpen);
    EXPECT_TRUE(PauseMgr::Instance().Holds(game::PauseReason::PauseWindow));
}
