// Pictures of the shipped game for a person to look at: each level at its start, in the
// middle of a fight with balloons in the air, and its game-over window, played by the
// autoplay bot in a window at fixed 1/60 s frames. Runs only when LIFTSHOT_SHOTS_DIR names
// the folder for the PNGs and a display is there (Xvfb will do); otherwise it is skipped.
#include "PlayFixture.h"

#include "engine/core/Find.h"
#include "engine/render/Renderer.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/battle/FlyProxy.h"
#include "game/screens/GameOverWindow.h"

#include <cstdlib>
#include <filesystem>

namespace {

class LevelShotsTest : public e2e::PlayFixture {
protected:
    void Shoot(const std::string& name) {
        auto& renderer = eng->runtime().GetOrAdd<engine::Renderer>();
        renderer.CaptureNextFrame();
        eng->StepFrame();
        std::string why;
        EXPECT_TRUE(renderer.WriteCapture(std::filesystem::path(dir) / (name + ".png"), &why)) << why;
    }
    static int Balloons() {
        int n = 0;
        for (auto* f : engine::FindObjectsOfType<game::FlyProxy>())
            if (f->gameObject()->CompareTag("Balloon")) ++n;
        return n;
    }
    std::string dir;
};

} // namespace

TEST_F(LevelShotsTest, EachLevelAtItsStartInAFightAndOver) {
    const char* d = std::getenv("LIFTSHOT_SHOTS_DIR");
    if (!d || !std::getenv("DISPLAY")) GTEST_SKIP() << "set LIFTSHOT_SHOTS_DIR and run under a display";
    dir = d;
    Start(true, [](engine::EngineOptions& o) { o.headless = false; });
    using game::GameState;
    for (int level = 1; level <= 3; ++level) {
        const std::string n = "level" + std::to_string(level);
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 1200)) << n;
        StepUntil([] { return false; }, 45);
        Shoot(n + "-start");
        ASSERT_TRUE(StepUntil([&] { return Balloons() >= 3 || State() == GameState::GameOver; }, 3000)) << n;
        StepUntil([] { return false; }, 20);
        Shoot(n + "-fight");
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::GameOver; }, 6000)) << n;
        StepUntil([] { return false; }, game::AutoPlayer::kReadFrames - 2);
        Shoot(n + "-over");
        ASSERT_TRUE(StepUntil([&] { return State() != GameState::GameOver; }, 600)) << n;
    }
}
