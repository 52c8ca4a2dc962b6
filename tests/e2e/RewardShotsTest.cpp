// Pictures of what play earns, for a person to look at: the play overlay with its score and
// a hit's figure, the result window once its stars have filled, the menu with the stars of
// all levels and the level list. Played by the autoplay bot in a window at fixed 1/60 s
// frames; the bot is taken off at the level's end so the result stays up. Runs only when
// LIFTSHOT_SHOTS_DIR names the folder for the PNGs and a display is there;
// LIFTSHOT_SHOTS_SIZE ("960x540") sets the window size (default 540 x 960).
#include "PlayFixture.h"

#include "engine/render/Renderer.h"
#include "game/battle/PlayScore.h"
#include "game/screens/LevelListWindow.h"
#include "game/screens/MainWindow.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

class RewardShotsTest : public e2e::PlayFixture {
protected:
    void Shoot(const std::string& name) {
        auto& renderer = eng->runtime().GetOrAdd<engine::Renderer>();
        renderer.CaptureNextFrame();
        eng->StepFrame();
        std::string why;
        EXPECT_TRUE(renderer.WriteCapture(std::filesystem::path(dir) / (name + ".png"), &why)) << why;
    }
    static bool AFigureFloats() {
        game::MainWindow* w = game::MainWindow::Instance();
        if (!w) return false;
        for (engine::Transform* t : w->hud.txtScore->transform()->parent()->children())
            if (t->gameObject()->name == "Popup(Clone)" && t->gameObject()->activeSelf()) return true;
        return false;
    }
    std::string dir;
};

} // namespace

TEST_F(RewardShotsTest, ScoreStarsAndTheLevelList) {
    const char* d = std::getenv("LIFTSHOT_SHOTS_DIR");
    if (!d || !std::getenv("DISPLAY")) GTEST_SKIP() << "set LIFTSHOT_SHOTS_DIR and run under a display";
    dir = d;
    int width = 540, height = 960;
    if (const char* size = std::getenv("LIFTSHOT_SHOTS_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
    const std::string suffix = width > height ? "-landscape" : "-portrait";
    Start(true, [&](engine::EngineOptions& o) {
        o.headless = false;
        o.width = width;
        o.height = height;
    });
    // A player on level 3 who has won the first two.
    Store().SetInt("level", 3);
    Store().SetInt("LogLevel", 3);
    Store().SetInt("LevelStars1", 3);
    Store().SetInt("LevelStars2", 2);
    using game::GameState;
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 1200));
    ASSERT_TRUE(StepUntil([] { return game::PlayScore::Instance().Points() >= 200 && AFigureFloats(); }, 6000));
    Steps(6);
    Shoot("hud-score" + suffix);
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::GameOver; }, 6000));
    eng->beforeFrame = nullptr; // the bot would tap "Next"
    Steps(120);
    Shoot("result-stars" + suffix);
    game::GameOverWindow::Instance()->OnButtonClick();
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 1200));
    Steps(40);
    Shoot("menu-stars" + suffix);
    game::WindowMgr::Instance().OpenWindow<game::LevelListWindow>();
    Steps(30);
    Shoot("level-list" + suffix);
}
