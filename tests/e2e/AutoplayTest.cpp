// The shipped game played end to end, headless, in-process: the autoplay bot wins the
// three levels in turn through the real input path, the stored level goes 1, 2, 3 and on
// to 4 while the level counter goes 1 to 4; a player who starts level 1 and never
// shoots loses it to an enemy of the first fight.
#include "PlayFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/battle/GroundMgr.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/SoundMgr.h"
#include "game/analytics/AnalyticsJournal.h"
#include "game/screens/GameOverWindow.h"
#include "game/windowkit/WindowMgr.h"

#include <fstream>
#include <nlohmann/json.hpp>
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
    static void KeepLevelInSave(const std::filesystem::path& dir, int level) {
        auto store = engine::KeyValueStore::Open(dir, nullptr);
        ASSERT_TRUE(store);
        store->SetInt("level", level);
        store->SetInt("LogLevel", 5);
    }
    // "event level" of each event the analytics journal holds, in order.
    static std::vector<std::string> LevelsReported(const std::filesystem::path& dir) {
        std::vector<std::string> out;
        std::ifstream in(dir / game::AnalyticsJournal::FILE_NAME);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json j = nlohmann::json::parse(line);
            if (!j.contains("event")) continue;
            const std::string event = j["event"].get<std::string>();
            const nlohmann::json& level = j["params"][event]; // one SDK sends it as a number, one as text
            out.push_back(event + " " + (level.is_string() ? level.get<std::string>() : level.dump()));
        }
        return out;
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
    // The third tap raises the level past the last made one and ends the run.
    ASSERT_TRUE(StepUntil([&] { return eng->runtime().quitRequested; }, 600));
    levels.push_back(StoredLevel());
    counters.push_back(StoredLogLevel());
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 3, 4}));
    for (const char* window : {"PauseWindow", "ShopWindow", "SignWindow", "SettingWindow"})
        EXPECT_EQ(game::WindowMgr::Instance().allList.count(window), 0u) << "the bot never opens " << window;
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

TEST_F(AutoplayTest, APlayerWhoStartsTheLevelAndNeverShootsLosesLevelOneToAnEnemy) {
    Start(false, [](engine::EngineOptions& o) { o.levels = 1; });
    ASSERT_TRUE(StepUntilState(GameState::Main, 600));
    StepUntil([] { return false; }, 30); // the loading window fades out
    // One tap on the level starts it; the finger then stays away.
    auto* pointer = dynamic_cast<engine::ScriptedInputSource*>(eng->runtime().inputSource.get());
    ASSERT_NE(pointer, nullptr);
    pointer->Set({engine::Vector2(270, 300), true});
    eng->StepFrame();
    pointer->SetHeld(false);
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

// A save holding a level below 1: the session plays level 1 everywhere (its scene, its
// environment, the analytics events, the level line), the level ends, and the stored value is
// kept until the level-up after it writes level 2.
TEST_F(AutoplayTest, AStoredLevelBelowOneIsPlayedAsLevelOneAndEnds) {
    for (int damaged : {0, -3}) {
        SCOPED_TRACE(damaged);
        session.reset();
        eng.reset();
        testsupport::TempDir dir;
        KeepLevelInSave(dir.Path(), damaged);
        log.Clear();
        Start(true, [&](engine::EngineOptions& o) {
            o.levels = 1;
            o.saveDir = dir.Path();
        });
        ASSERT_TRUE(StepUntilState(GameState::Main, 600));
        EXPECT_EQ(game::LevelMgr::Instance().Level(), 1);
        ASSERT_TRUE(StepUntilState(GameState::GameOver, kLevelFrames));
        EXPECT_EQ(StoredLevel(), damaged) << "nothing stored is changed before the level-up";
        ASSERT_TRUE(StepUntil([&] { return eng->runtime().quitRequested; }, 600));
        EXPECT_EQ(StoredLevel(), 2);

        const std::vector<std::string> lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(std::regex_match(lines[0], std::regex(R"(level 1: won in [0-9]+\.[0-9] s, [0-9]+ shots)")))
            << lines[0];
        EXPECT_EQ(log.Texts(engine::LogLevel::Error),
                  std::vector<std::string>{"Stored level " + std::to_string(damaged) +
                                           " is below 1; loading Level1 (the stored value is kept "
                                           "until the next level-up)"});
        EXPECT_EQ(LevelsReported(dir.Path()), (std::vector<std::string>{"开始 1", "开始 1", "过关 1", "过关 1"}));
    }
}
