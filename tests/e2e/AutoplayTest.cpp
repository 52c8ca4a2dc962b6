// The shipped game played end to end, headless, in-process: the autoplay bot wins the
// three levels in turn through the real input path, the stored level goes 1, 2, 3 and
// back to 1 while the level counter goes 1 to 4; a player who never shoots loses level 1
// to an enemy of the first fight.
#include "PlayFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "game/battle/GroundMgr.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/SoundMgr.h"
#include "game/screens/GameOverWindow.h"

#include <regex>

using game::GameState;

namespace {

class AutoplayTest : public e2e::PlayFixture {
protected:
    int StoredLevel() { return Store().GetInt("level", 0); }
    int StoredLogLevel() { return Store().GetInt("LogLevel", 0); }
    bool StepUntilState(GameState s, int maxFrames) {
        return StepUntil([&] { return State() == s; }, maxFrames);
    }
    // Generous bounds: a level takes the bot well under a minute of game time.
    static constexpr int kLevelFrames = 60 * 90;
};

const std::regex kWonLine(R"(level ([123]): won in [0-9]+\.[0-9] s, [0-9]+ shots)");

} // namespace

TEST_F(AutoplayTest, TheBotWinsTheThreeLevelsInTurn) {
    Start(true, [](engine::EngineOptions& o) { o.levels = 3; });
    std::vector<int> levels, counters;
    for (int level = 1; level <= 3; ++level) {
        ASSERT_TRUE(StepUntilState(GameState::Main, 600)) << "level " << level;
        const engine::AudioSource* music = game::SoundMgr::Instance().bgSource.Get();
        ASSERT_TRUE(music && music->clip());
        EXPECT_TRUE(music->isPlaying() && music->loop) << "the music loop plays in level " << level;
        levels.push_back(StoredLevel());
        counters.push_back(StoredLogLevel());
        ASSERT_TRUE(StepUntilState(GameState::GameOver, kLevelFrames)) << "level " << level;
        EXPECT_EQ(game::GameOverWindow::Instance()->txtGameOver->text, "Next") << "level " << level << " was lost";
    }
    // The third tap raises the level past the last one and ends the run.
    ASSERT_TRUE(StepUntil([&] { return eng->runtime().quitRequested; }, 600));
    levels.push_back(StoredLevel());
    counters.push_back(StoredLogLevel());
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(counters, (std::vector<int>{1, 2, 3, 4}));

    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, kWonLine)) << lines[i];
        EXPECT_EQ(m[1].str(), std::to_string(i + 1));
    }
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
}

TEST_F(AutoplayTest, APlayerWhoNeverShootsLosesLevelOneToAnEnemy) {
    Start(false, [](engine::EngineOptions& o) { o.levels = 1; });
    ASSERT_TRUE(StepUntilState(GameState::GameOver, kLevelFrames));
    eng->StepFrame(); // the report writes its line at the start of the next frame
    // The enemy that reached the hit zone blocks the first move point with enemies.
    const game::PlayerMgr& player = game::PlayerMgr::Instance();
    ASSERT_TRUE(player.enemyTF);
    EXPECT_TRUE(player.enemyTF->gameObject()->CompareTag("Enemy"));
    EXPECT_EQ(game::GroundMgr::Instance().currentPos, engine::Vector3(0, 0, 20));
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(level 1: lost in [0-9]+\.[0-9] s, 0 shots)"))) << lines[0];
    StepUntil([] { return false; }, 120);
    EXPECT_EQ(game::GameOverWindow::Instance()->txtGameOver->text, "Restart");
    EXPECT_EQ(StoredLevel(), 1);
}
