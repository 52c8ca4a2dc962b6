// Pictures of the shipped game for a person to look at: each level at its start, just
// after a hit, in the middle of a fight with balloons in the air, at the confetti of its
// end and at its game-over window, played by the autoplay bot in a window at fixed 1/60 s
// frames. Runs only when LIFTSHOT_SHOTS_DIR names the folder for the PNGs and a display is
// there (Xvfb will do); otherwise it is skipped. LIFTSHOT_SHOTS_SIZE ("960x540") sets the
// window size; the default is the portrait 540 x 960.
#include "PlayFixture.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Find.h"
#include "engine/render/Renderer.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/battle/FlyProxy.h"
#include "game/battle/GroundMgr.h"
#include "game/screens/GameOverWindow.h"

#include <cstdio>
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
    static bool ConfettiFlying() {
        for (const auto& ps : game::GroundMgr::Instance().levelUpParticleSystemsList)
            if (ps && ps->particleCount() > 0) return true;
        return false;
    }
    void Wait(int frames) {
        StepUntil([] { return false; }, frames);
    }
    std::string dir;
};

} // namespace

TEST_F(LevelShotsTest, EachLevelAtItsStartInAFightAndOver) {
    const char* d = std::getenv("LIFTSHOT_SHOTS_DIR");
    if (!d || !std::getenv("DISPLAY")) GTEST_SKIP() << "set LIFTSHOT_SHOTS_DIR and run under a display";
    dir = d;
    int width = 540, height = 960;
    if (const char* size = std::getenv("LIFTSHOT_SHOTS_SIZE")) std::sscanf(size, "%dx%d", &width, &height);
    Start(true, [&](engine::EngineOptions& o) {
        o.headless = false;
        o.width = width;
        o.height = height;
    });
    using game::GameState;
    for (int level = 1; level <= 3; ++level) {
        const std::string n = "level" + std::to_string(level);
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::Main; }, 1200)) << n;
        Wait(45);
        Shoot(n + "-start");
        ASSERT_TRUE(StepUntil([&] { return Balloons() >= 1 || State() == GameState::GameOver; }, 3000)) << n;
        Wait(2);
        Shoot(n + "-hit");
        ASSERT_TRUE(StepUntil([&] { return Balloons() >= 3 || State() == GameState::GameOver; }, 3000)) << n;
        Wait(20);
        Shoot(n + "-fight");
        ASSERT_TRUE(StepUntil([&] { return ConfettiFlying() || State() == GameState::GameOver; }, 6000)) << n;
        Wait(50); // the pieces are falling through the view by then
        Shoot(n + "-confetti");
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::GameOver; }, 6000)) << n;
        Wait(game::AutoPlayer::kReadFrames - 2);
        Shoot(n + "-over");
        ASSERT_TRUE(StepUntil([&] { return State() != GameState::GameOver; }, 600)) << n;
    }
}
