// Windows of the app package as drawn in a window (under Xvfb): the game-over window's
// face of the result, its green button and the backdrop around it; the loading bar. Skipped where there is no
// display. With LIFTSHOT_SHOT_DIR set, the frames are also written there as PNGs to look at.
#include "support/FlowFixture.h"
#include "support/Windowed.h"

#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/screens/GameOverWindow.h"

#include <cstdlib>

using namespace engine;
using namespace testsupport;

namespace {

class WindowLookTest : public Windowed<FlowFixture, 540, 960> {
protected:
    void Show(bool won, const char* shotName) {
        game::GameOverWindow* w = game::GameOverWindow::Instance();
        w->OnGameOver(won);
        w->hasOpen = false;
        game::GameStateMgr::Instance().SwitchState(game::GameState::GameOver);
        Time::SetTimeScale(0);
        StepSeconds(0.5f);
        Capture(shotName);
    }
};

} // namespace

TEST_F(WindowLookTest, AWinShowsTheSmilingFaceAndALossTheCryingOne) {
    // Panel centre (270, 480); the face (92 across) sits 38 units above it, the stars 140
    // above it, the button 255 below. Half a second in, the first star has filled (gold) and
    // the third is still an empty slot (grey).
    Show(true, "gameover-win.png");
    Pixel face = At(270, 518 + 23);
    EXPECT_GT(face.r, 200);
    EXPECT_GT(face.g, 150);
    EXPECT_LT(face.b, 120) << "yellow";
    Pixel button = At(270 - 120, 480 - 255);
    EXPECT_GT(button.g, button.r + 40);
    EXPECT_GT(button.g, button.b + 40) << "green";
    const Pixel firstStar = At(270 - 118, 480 + 132);
    EXPECT_GT(firstStar.r, 220);
    EXPECT_GT(firstStar.g, 160);
    EXPECT_LT(firstStar.b, 120) << "a gold star";
    const Pixel thirdStar = At(270 + 118, 480 + 132);
    EXPECT_LT(std::abs(thirdStar.r - thirdStar.b), 50) << "an empty, grey slot";
    Pixel backdrop = At(20, 20);
    EXPECT_LT(backdrop.r + backdrop.g + backdrop.b, 200) << "dimmed by the backdrop";

    game::GameStateMgr::Instance().SwitchState(game::GameState::None);
    StepSeconds(0.5f);
    Show(false, "gameover-loss.png");
    face = At(270 - 31, 518);
    EXPECT_GT(face.b, face.r + 40) << "blue";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

// The loading window's bar (400 wide, centred 40 below the middle) fills with the progress.
TEST_F(WindowLookTest, TheLoadingBarFillsWithTheProgress) {
    game::GameStateMgr::Instance().SwitchState(game::GameState::Loading);
    game::LevelMgr::Instance().Init();
    StepFrames(2);
    Capture("loading.png");
    const float progress = Progress().back();
    ASSERT_GE(progress, 0.2f);
    ASSERT_LT(progress, 0.8f);
    const int filledTo = 70 + static_cast<int>(400 * progress);
    Pixel filled = At(filledTo - 20, 440);
    Pixel empty = At(filledTo + 20, 440);
    EXPECT_GT(filled.r, 200) << "amber";
    EXPECT_LT(empty.r, 60) << "dark";
}
