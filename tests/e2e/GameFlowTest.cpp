// The game's flow end to end on the real engine, headless, over the app package with
// fixture level scenes: start scene -> loading -> Main in Level1; then a lost level and
// a won one, each left through the game-over window's button pressed through the
// engine's input path, with the log, the stored keys and the analytics journal checked.
//
// The test ends each level itself, by making the calls the player manager makes on a loss
// and on a win.
#include "AppPackageCopy.h"
#include "support/GameFixture.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/AnalyticsJournal.h"
#include "game/analytics/AttributionMgr.h"
#include "game/analytics/SocialEventMgr.h"
#include "game/core/GameStateMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/Send.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/MainWindow.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

using namespace engine;
using game::GameState;

namespace {

class GameFlowTest : public testsupport::GameFixture {
protected:
    void Configure(EngineOptions& /*options*/) override { e2e::CopyAppSettings(assets); }
    void SetUp() override {
        GameFixture::SetUp();
        e2e::CopyAppPackageWithBareLevels(assets);
        starts = 0;
        game::Send::RegisterMsg(game::Subscribe<game::SendType::OnGameStart>(&OnGameStart));
    }

    static void OnGameStart() {
        ++starts;
        Time::SetTimeScale(1); // as the player does on every level start
    }

    GameState State() { return game::GameStateMgr::Instance().curState; }
    bool StepUntilState(GameState state, int maxFrames = 240) {
        for (int i = 0; i < maxFrames && State() != state; ++i)
            StepFrames(1);
        return State() == state;
    }
    KeyValueStore& Store() { return rt().Store(); }

    /// Ends the level the way the player manager does.
    void EndLevel(bool won) {
        game::GameOverWindow* window = game::GameOverWindow::Instance();
        ASSERT_NE(window, nullptr);
        window->OnGameOver(won);
        window->hasOpen = false;
        if (!won) {
            const int level = game::LevelMgr::Instance().Level();
            game::SocialEventMgr::Instance().Log_Social_Event("失败", nlohmann::json(level),
                                                              std::string("失败"));
            game::AttributionMgr::Instance().Log_Event("失败", nlohmann::json(level), std::string("失败"));
        }
        game::GameStateMgr::Instance().SwitchState(GameState::GameOver);
        Time::SetTimeScale(0); // the player holds the game still until the next start
    }

    /// A press and release over the centre of the game-over button, through the input path.
    void TapGameOverButton() {
        RectTransform* rect = game::GameOverWindow::Instance()->btnGameOver->GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr);
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        auto* pointer = dynamic_cast<ScriptedInputSource*>(rt().inputSource.get());
        ASSERT_NE(pointer, nullptr);
        pointer->Set({Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2), true});
        StepFrames(1);
        pointer->SetHeld(false);
        StepFrames(1);
    }

    /// "sdk event params" of every event line of the analytics journal.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        std::ifstream in(saves.Path() / game::AnalyticsJournal::FILE_NAME);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j.contains("event") && j.contains("params"))
                out.push_back(j["sdk"].get<std::string>() + " " + j["event"].get<std::string>() + " " +
                              j["params"].dump());
        }
        return out;
    }

    static inline int starts = 0;
};

} // namespace

TEST_F(GameFlowTest, StartToMainThenALossAndAWinThroughTheGameOverButton) {
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
    StepFrames(1);
    EXPECT_EQ(State(), GameState::Loading);
    ASSERT_TRUE(StepUntilState(GameState::Main));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level1");
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(game::MainWindow::Instance()->hasOpen);
    EXPECT_EQ(Store().GetInt("level", 0), 1);
    EXPECT_EQ(Store().GetInt("LogLevel", 0), 1);
    const std::vector<std::string> info = log.Texts(LogLevel::Info);
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(info[0], " Launch Awake Begin......");
    EXPECT_EQ(info[1], " KelpFrameWork Version:0.1.0");

    // A loss: the window shows the losing texts; "Restart" reloads the same level.
    EndLevel(false);
    StepSeconds(0.5f);
    EXPECT_EQ(game::GameOverWindow::Instance()->txtGameOver->text, "Restart");
    EXPECT_FALSE(game::MainWindow::Instance()->hasOpen);
    TapGameOverButton();
    EXPECT_EQ(State(), GameState::Loading);
    ASSERT_TRUE(StepUntilState(GameState::Main));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level1");
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(Store().GetInt("level", 0), 1);
    EXPECT_EQ(Store().GetInt("LogLevel", 0), 1);

    // A win: "Next" reports the passed level, raises it and loads Level2; a second tap right
    // after the first acts no more.
    EndLevel(true);
    StepSeconds(0.5f);
    EXPECT_EQ(game::GameOverWindow::Instance()->txtGameOver->text, "Next");
    TapGameOverButton();
    TapGameOverButton();
    ASSERT_TRUE(StepUntilState(GameState::Main));
    StepSeconds(0.5f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level2");
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(Store().GetInt("level", 0), 2);
    EXPECT_EQ(Store().GetInt("LogLevel", 0), 2);
    EXPECT_FALSE(game::GameOverWindow::Instance()->gameObject()->activeSelf());

    // Each level start reports "开始" (the player's set-up); the loss and the pass as above.
    EXPECT_EQ(Events(),
              (std::vector<std::string>{R"(social 开始 {"开始":1})", R"(attribution 开始 {"开始":"1"})",
                                        R"(social 失败 {"失败":1})", R"(attribution 失败 {"失败":"1"})",
                                        R"(social 开始 {"开始":1})", R"(attribution 开始 {"开始":"1"})",
                                        R"(social 过关 {"过关":1})", R"(attribution 过关 {"过关":"1"})",
                                        R"(social 开始 {"开始":2})", R"(attribution 开始 {"开始":"2"})"}));
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}
