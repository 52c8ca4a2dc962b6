// Generated levels played end to end, headless, in-process: the autoplay bot wins each of
// levels 4 to 23, and a player who taps once to start and never shoots loses each of them to
// an enemy. One test per level, so that CTest plays them side by side. Besides: a level and
// the bot's play of it come out the same in two processes.
#include "BinaryRun.h"
#include "PlayFixture.h"

#include "engine/input/Input.h"
#include "game/battle/GroundMgr.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/LevelMgr.h"

#include <regex>

using game::GameState;

namespace {

// Generous: the longest generated level takes the bot under a minute of game time.
constexpr int kLevelFrames = 60 * 120;

class GeneratedLevelsTest : public e2e::PlayFixture, public ::testing::WithParamInterface<int> {
protected:
    bool StepUntilState(GameState s, int maxFrames) {
        return StepUntil([&] { return State() == s; }, maxFrames);
    }
    void StartAt(int level, bool autoplay) {
        Start(autoplay, [&](engine::EngineOptions& o) {
            o.levels = 1;
            o.level = level;
        });
    }
    std::string OnlyLine() {
        eng->StepFrame(); // the report writes its line at the start of the next frame
        const std::vector<std::string> lines = Lines();
        return lines.size() == 1 ? lines[0] : "(" + std::to_string(lines.size()) + " lines)";
    }
};

} // namespace

TEST_P(GeneratedLevelsTest, TheBotWinsIt) {
    const int level = GetParam();
    StartAt(level, true);
    ASSERT_TRUE(StepUntilState(GameState::Main, 600));
    EXPECT_EQ(game::LevelMgr::Instance().Level(), level);
    ASSERT_TRUE(StepUntilState(GameState::GameOver, kLevelFrames));
    const std::string line = OnlyLine();
    EXPECT_TRUE(std::regex_match(line, std::regex("level " + std::to_string(level) + R"(: won in [0-9.]+ s, [0-9]+ shots)")))
        << line;
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty()) << log.Texts(engine::LogLevel::Error).front();
}

TEST_P(GeneratedLevelsTest, AnIdlePlayerLosesIt) {
    const int level = GetParam();
    StartAt(level, false);
    ASSERT_TRUE(StepUntilState(GameState::Main, 600));
    StepUntil([] { return false; }, 30); // the loading window fades out
    // One tap on the level starts it; the finger then stays away.
    auto* pointer = dynamic_cast<engine::ScriptedInputSource*>(eng->runtime().inputSource.get());
    ASSERT_NE(pointer, nullptr);
    pointer->Set({engine::Vector2(270, 300), true});
    eng->StepFrame();
    pointer->SetHeld(false);
    ASSERT_TRUE(StepUntilState(GameState::GameOver, kLevelFrames));
    const std::string line = OnlyLine();
    EXPECT_TRUE(std::regex_match(line, std::regex("level " + std::to_string(level) + R"(: lost in [0-9.]+ s, 0 shots)")))
        << line;
    const game::PlayerMgr& player = game::PlayerMgr::Instance();
    ASSERT_TRUE(player.enemyTF);
    EXPECT_TRUE(player.enemyTF->gameObject()->CompareTag("Enemy"));
}

INSTANTIATE_TEST_SUITE_P(Levels4To23, GeneratedLevelsTest, ::testing::Range(4, 24),
                         [](const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); });

// The plan comes from the number alone and the bot's play from the seed: two processes print
// the same plan and the same detailed level line.
TEST(GeneratedLevelRunTest, TheSameLevelAndSeedPlayTheSameInTwoProcesses) {
    const std::vector<std::string> describe{"--describe-level", "27"};
    const e2e::BinaryRun planA = e2e::BinaryRun::Of(describe), planB = e2e::BinaryRun::Of(describe);
    ASSERT_EQ(planA.exitCode, 0);
    ASSERT_GT(planA.out.size(), 8u);
    EXPECT_EQ(planA.out, planB.out);
    EXPECT_EQ(planA.out[0].rfind("level 27: ", 0), 0u) << planA.out[0];

    auto play = [](const char* seed) {
        testsupport::TempDir saves;
        return e2e::BinaryRun::Of({"--headless", "--autoplay", "--level", "27", "--levels", "1", "--level-details", "--seed",
                                   seed, "--save-dir", saves.Path().string(), "--log-level", "off"});
    };
    const e2e::BinaryRun a = play("5"), b = play("5");
    ASSERT_EQ(a.exitCode, 0);
    ASSERT_EQ(a.out.size(), 1u);
    EXPECT_EQ(a.out, b.out);
    EXPECT_TRUE(std::regex_match(a.out[0], std::regex(R"(level 27: won in [0-9.]+ s, [0-9]+ shots; [0-9]+ enemies, traps [0-9]+ of [0-9]+, bridges [0-9]+ of [0-9]+, par [0-9]+)")))
        << a.out[0];
}
