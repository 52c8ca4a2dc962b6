// The level waits for the player, end to end on the shipped game, headless, with every
// press going through the engine's input path: an untouched level neither loses nor wins;
// one touch starts it; a window over a running level holds it and a press that began on
// the window never fires; a pause (the pause window, a lost focus) leaves a recorded run's
// outcome as it was, only later by the frames spent paused.
#include "PlayFixture.h"

#include "engine/input/Input.h"
#include "engine/input/InputTrace.h"
#include "engine/platform/Display.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/analytics/AnalyticsJournal.h"
#include "game/analytics/SocialEventMgr.h"
#include "game/autoplay/ButtonTap.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/PauseMgr.h"
#include "game/core/Send.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/MainWindow.h"
#include "game/screens/PlayHud.h"
#include "game/screens/PauseWindow.h"
#include "game/screens/SettingWindow.h"
#include "game/screens/ShopWindow.h"
#include "game/windowkit/WindowMgr.h"

#include <fstream>
#include <nlohmann/json.hpp>

using engine::Vector2;
using game::GameState;
using game::PauseMgr;
using game::PauseReason;

namespace {

// Replays a trace, but a frame of stopped game time while a test pause is on takes no
// frame from it (the player's finger rests): the run goes on from where it stood.
class PausableReplay : public engine::InputSource {
public:
    explicit PausableReplay(std::unique_ptr<engine::InputSource> inner) : inner(std::move(inner)) {}
    engine::PointerState Poll() override {
        if (pausing && engine::Time::timeScale() == 0) {
            ++restedFrames;
            return last;
        }
        last = inner->Poll();
        return last;
    }
    bool pausing = false;
    int restedFrames = 0;

private:
    std::unique_ptr<engine::InputSource> inner;
    engine::PointerState last;
};

class PlayerFlowTest : public e2e::PlayFixture {
protected:
    engine::ScriptedInputSource& Pointer() {
        auto* p = dynamic_cast<engine::ScriptedInputSource*>(eng->runtime().inputSource.get());
        EXPECT_NE(p, nullptr);
        return *p;
    }
    void Press(Vector2 at) {
        Pointer().Set({at, true});
        eng->StepFrame();
    }
    void Release() {
        Pointer().SetHeld(false);
        eng->StepFrame();
    }
    void Tap(const engine::Button* button) {
        ASSERT_NE(button, nullptr);
        const Vector2 at = game::ButtonTap::CentreOf(*button);
        Pointer().Set({at, false});
        eng->StepFrame();
        Press(at);
        Release();
    }
    /// A point of the level, away from every control.
    static Vector2 LevelPoint() { return Vector2(270, 300); }
    void StepSeconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i)
            eng->StepFrame();
    }
    /// Until the level is set up and the loading window has faded out from over it.
    bool InLevel() {
        if (!StepUntil([&] { return State() == GameState::Main; }, 600)) return false;
        StepSeconds(0.5f);
        return true;
    }
    /// Names of the analytics events recorded so far (one journal line per SDK).
    std::vector<std::string> Events() {
        std::vector<std::string> names;
        std::ifstream in(saves.Path() / game::AnalyticsJournal::FILE_NAME);
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line);
            if (j.contains("event") && j["sdk"] == "social") names.push_back(j["event"].get<std::string>());
        }
        return names;
    }
    static int Count(const std::vector<std::string>& v, const std::string& s) {
        return static_cast<int>(std::count(v.begin(), v.end(), s));
    }
    static constexpr int kLevelFrames = 60 * 90;
};

} // namespace

TEST_F(PlayerFlowTest, AnUntouchedLevelWaitsAMinuteNeitherLostNorWon) {
    Start(false);
    ASSERT_TRUE(InLevel());
    const float startedAt = engine::Time::time();
    StepSeconds(60);
    EXPECT_EQ(State(), GameState::Main);
    EXPECT_FALSE(game::PlayerMgr::Instance().isGameOver);
    EXPECT_TRUE(PauseMgr::Instance().Holds(PauseReason::WaitingForStart));
    EXPECT_EQ(engine::Time::time(), startedAt) << "game time stands still while the level waits";
    EXPECT_TRUE(Lines().empty());
    const std::vector<std::string> events = Events();
    EXPECT_EQ(Count(events, "开始"), 1);
    EXPECT_EQ(Count(events, "失败"), 0);
    EXPECT_EQ(Count(events, "过关"), 0);
}

TEST_F(PlayerFlowTest, OneTouchOnTheLevelStartsItAndAPlayerWhoLetsGoLosesLevelOne) {
    Start(false, [](engine::EngineOptions& o) { o.levels = 1; });
    ASSERT_TRUE(InLevel());
    StepSeconds(2);
    // A press on a menu button is not a press on the level: the level keeps waiting.
    Tap(game::MainWindow::Instance()->btnSetting.Get());
    game::WindowMgr::Instance().CloseWindow<game::SettingWindow>();
    StepSeconds(0.5f);
    EXPECT_TRUE(PauseMgr::Instance().Holds(PauseReason::WaitingForStart));
    Press(LevelPoint());
    EXPECT_FALSE(PauseMgr::Instance().IsPaused()) << "the first press on the level starts it";
    Release();
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::GameOver; }, kLevelFrames));
    eng->StepFrame(); // the report writes its line at the start of the next frame
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("level 1: lost in ", 0), 0u) << lines[0];
    EXPECT_EQ(Count(Events(), "失败"), 1);
}

// A lost level is one tap from being played again; the menu is one tap away too.
TEST_F(PlayerFlowTest, RestartAfterALossPlaysTheLevelAgainAtOnceAndMenuLeadsBackToTheMenu) {
    Start(false);
    ASSERT_TRUE(InLevel());
    Press(LevelPoint());
    Release();
    StepSeconds(1);
    game::GameOverWindow* window = ShowGameOver(false);
    ASSERT_TRUE(window->btnMenu && window->txtMenu);
    EXPECT_TRUE(window->btnMenu->gameObject()->activeInHierarchy());
    EXPECT_EQ(window->txtMenu->text, "Menu");
    Tap(window->btnGameOver.Get());
    EXPECT_EQ(State(), GameState::Loading);
    ASSERT_TRUE(InLevel());
    game::PlayHud& hud = game::MainWindow::Instance()->hud;
    EXPECT_FALSE(PauseMgr::Instance().IsPaused()) << "the level runs without another press";
    const float startedAt = engine::Time::time();
    StepSeconds(1);
    EXPECT_GT(engine::Time::time(), startedAt);
    EXPECT_FALSE(hud.menu->activeSelf());
    EXPECT_TRUE(hud.btnPause->gameObject()->activeSelf());

    window = ShowGameOver(false);
    Tap(window->btnMenu.Get());
    EXPECT_EQ(State(), GameState::Loading);
    ASSERT_TRUE(InLevel());
    EXPECT_TRUE(PauseMgr::Instance().Holds(PauseReason::WaitingForStart)) << "the level waits with the menu";
    EXPECT_TRUE(hud.menu->activeSelf());
    EXPECT_EQ(Store().GetInt("level", 0), 1);
    EXPECT_EQ(Count(Events(), "过关"), 0);
    EXPECT_EQ(Count(Events(), "开始"), 3);

    window = ShowGameOver(true);
    EXPECT_FALSE(window->btnMenu->gameObject()->activeInHierarchy()) << "a win goes on with Next alone";
    Tap(window->btnGameOver.Get());
    ASSERT_TRUE(InLevel());
    EXPECT_TRUE(PauseMgr::Instance().Holds(PauseReason::WaitingForStart)) << "the next level waits with the menu";
    EXPECT_EQ(Store().GetInt("level", 0), 2);
}

TEST_F(PlayerFlowTest, AShopOpenedDuringPlayHoldsTheLevelAndAPressThatClosesItNeverFires) {
    Start(false);
    ASSERT_TRUE(InLevel());
    static int shots;
    shots = 0;
    game::Send::RegisterMsg(game::Subscribe<game::SendType::OnBulltEnable>([]() { ++shots; }));
    Press(LevelPoint());
    Release();
    StepSeconds(3);
    ASSERT_EQ(State(), GameState::Main);
    const int shotsBefore = shots;
    game::WindowMgr::Instance().OpenWindow<game::ShopWindow>();
    const float heldAt = engine::Time::time();
    StepSeconds(30);
    EXPECT_EQ(State(), GameState::Main) << "the level is not lost behind the shop";
    EXPECT_FALSE(game::PlayerMgr::Instance().isGameOver);
    EXPECT_EQ(engine::Time::time(), heldAt);

    // Close it with its button, and press again at once, while it fades: that press began on
    // the window and is still held once the window is gone.
    const engine::Button* close = game::ShopWindow::Instance()->btnClose.Get();
    Tap(close);
    EXPECT_FALSE(game::ShopWindow::Instance()->hasOpen);
    Press(game::ButtonTap::CentreOf(*close));
    StepSeconds(1);
    EXPECT_FALSE(PauseMgr::Instance().IsPaused()) << "the level goes on once the shop is gone";
    EXPECT_GT(engine::Time::time(), heldAt);
    EXPECT_EQ(shots, shotsBefore) << "a press that began on the window never reaches the gun";
    Release();
    Press(LevelPoint());
    StepSeconds(0.5f);
    EXPECT_GT(shots, shotsBefore) << "a new press on the level shoots";
    Release();
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::GameOver; }, kLevelFrames)) << "and the level goes on";
}

TEST_F(PlayerFlowTest, FocusLossHoldsTheGameAndOnlyTheLastReasonToEndResumesIt) {
    Start(false);
    ASSERT_TRUE(InLevel());
    Press(LevelPoint());
    Release();
    StepSeconds(1);
    engine::Display& display = eng->runtime().GetOrAdd<engine::Display>();
    display.SetFocus(false);
    eng->StepFrame();
    EXPECT_TRUE(PauseMgr::Instance().Holds(PauseReason::FocusLost));
    const float heldAt = engine::Time::time();
    StepSeconds(2);
    EXPECT_EQ(engine::Time::time(), heldAt);

    // A window opened and closed meanwhile, and the app shown again by the platform, do
    // not resume a game whose window has no focus.
    game::WindowMgr::Instance().OpenWindow<game::ShopWindow>();
    StepSeconds(0.5f);
    game::WindowMgr::Instance().CloseWindow<game::ShopWindow>();
    game::SocialEventMgr::Instance().OnHideApp(false);
    game::SocialEventMgr::Instance().OnHideApp(true);
    StepSeconds(1);
    EXPECT_EQ(engine::Time::time(), heldAt);
    display.SetFocus(true);
    StepSeconds(1);
    EXPECT_EQ(engine::Time::time(), heldAt) << "coming back finds the level in the pause window";
    game::PauseWindow* pause = game::PauseWindow::Instance();
    ASSERT_TRUE(pause && pause->hasOpen);
    Tap(pause->btnResume.Get());
    StepSeconds(1);
    EXPECT_GT(engine::Time::time(), heldAt);
    EXPECT_FALSE(PauseMgr::Instance().IsPaused());
}

TEST_F(PlayerFlowTest, PausingAndResumingLeavesARecordedRunsOutcomeLaterOnlyByThePausedFrames) {
    const std::string trace = (saves.Path() / "run.trace").string();
    Start(true, [&](engine::EngineOptions& o) {
        o.record = trace;
        o.levels = 1;
        o.seed = 7;
    });
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::GameOver; }, kLevelFrames));
    const int endFrame = engine::Time::frameCount();
    eng->StepFrame();
    const std::vector<std::string> recorded = Lines();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].rfind("level 1: won in ", 0), 0u) << recorded[0];
    session.reset();
    eng.reset();
    std::fclose(out);
    out = nullptr;

    testsupport::TempDir fresh;
    Start(false, [&](engine::EngineOptions& o) {
        o.replay = trace;
        o.seed = 7;
        o.saveDir = fresh.Path();
    });
    auto wrapper = std::make_unique<PausableReplay>(std::move(eng->runtime().inputSource));
    PausableReplay& replay = *wrapper;
    eng->runtime().inputSource = std::move(wrapper);
    ASSERT_TRUE(InLevel());
    ASSERT_TRUE(StepUntil([] { return !PauseMgr::Instance().IsPaused(); }, 600)) << "the bot's start press";
    StepSeconds(6);
    // The pause window, for two seconds.
    replay.pausing = true;
    ASSERT_TRUE(game::PauseWindow::OpenDuringPlay());
    StepSeconds(2);
    game::WindowMgr::Instance().CloseWindow<game::PauseWindow>();
    ASSERT_TRUE(StepUntil([] { return !PauseMgr::Instance().IsPaused(); }, 120));
    replay.pausing = false;
    StepSeconds(4);
    // The window loses the focus for a second and a half.
    replay.pausing = true;
    eng->runtime().GetOrAdd<engine::Display>().SetFocus(false);
    StepSeconds(1.5f);
    eng->runtime().GetOrAdd<engine::Display>().SetFocus(true);
    ASSERT_TRUE(game::PauseWindow::Instance()->hasOpen) << "the focus loss opened the pause window";
    game::WindowMgr::Instance().CloseWindow<game::PauseWindow>();
    ASSERT_TRUE(StepUntil([] { return !PauseMgr::Instance().IsPaused(); }, 120));
    replay.pausing = false;
    ASSERT_GT(replay.restedFrames, 200);

    ASSERT_TRUE(StepUntil([&] { return State() == GameState::GameOver; }, kLevelFrames));
    EXPECT_EQ(engine::Time::frameCount(), endFrame + replay.restedFrames);
    eng->StepFrame();
    EXPECT_EQ(Lines(), recorded);
}

TEST_F(PlayerFlowTest, TheMenuShowsWhileTheLevelWaitsAndThePlayOverlayAfterTheFirstPress) {
    Start(false);
    Store().SetInt("HintDragDone", 1); // a player who has learnt to aim: the general hint, not the finger
    ASSERT_TRUE(InLevel());
    game::PlayHud& hud = game::MainWindow::Instance()->hud;
    ASSERT_TRUE(hud.menu && hud.hint && hud.btnPause && hud.txtLevel && hud.txtGold && hud.progress);
    EXPECT_TRUE(hud.menu->activeSelf());
    EXPECT_EQ(hud.hint->alpha, 1);
    EXPECT_FALSE(hud.btnPause->gameObject()->activeSelf()) << "no pause before play";
    EXPECT_EQ(hud.txtLevel->text, "Level 1");
    EXPECT_EQ(hud.txtGold->text, "0");
    EXPECT_EQ(hud.progress->anchorMax.x, 0);

    Press(LevelPoint());
    Release();
    EXPECT_FALSE(hud.menu->activeSelf()) << "the menu hides once play starts";
    EXPECT_TRUE(hud.btnPause->gameObject()->activeSelf());
    EXPECT_GT(hud.hint->alpha, 0);
    StepSeconds(1);
    EXPECT_EQ(hud.hint->alpha, 0) << "the hint has faded";
    // The player walks to the first fight: the bar follows the track.
    ASSERT_TRUE(StepUntil([&] { return hud.progress->anchorMax.x > 0.05f; }, 60 * 20));
    EXPECT_LT(hud.progress->anchorMax.x, 1);
}

TEST_F(PlayerFlowTest, ThePauseButtonPausesResumesAndRestartsTheLevelAsTheGameOverWindowDoes) {
    Start(false);
    ASSERT_TRUE(InLevel());
    Press(LevelPoint());
    Release();
    StepSeconds(1);
    game::PlayHud& hud = game::MainWindow::Instance()->hud;
    Tap(hud.btnPause.Get());
    game::PauseWindow* pause = game::PauseWindow::Instance();
    ASSERT_TRUE(pause && pause->hasOpen);
    EXPECT_TRUE(PauseMgr::Instance().Holds(PauseReason::PauseWindow));
    const float heldAt = engine::Time::time();
    StepSeconds(5);
    EXPECT_EQ(engine::Time::time(), heldAt);

    // Settings over the pause window: closing them leaves the game paused.
    Tap(pause->btnSetting.Get());
    StepSeconds(0.4f);
    ASSERT_TRUE(game::SettingWindow::Instance()->hasOpen);
    Tap(game::SettingWindow::Instance()->btnClose.Get());
    StepSeconds(0.4f);
    EXPECT_TRUE(pause->hasOpen);
    EXPECT_EQ(engine::Time::time(), heldAt);

    Tap(pause->btnResume.Get());
    StepSeconds(0.5f);
    EXPECT_FALSE(PauseMgr::Instance().IsPaused());
    EXPECT_GT(engine::Time::time(), heldAt);
    EXPECT_TRUE(game::PauseWindow::OpenDuringPlay()) << "the function a key can be bound to";
    StepSeconds(0.4f);

    // Restart: the same level loads and starts again, waiting for its first press.
    Tap(pause->btnRestart.Get());
    EXPECT_EQ(State(), GameState::Loading);
    ASSERT_TRUE(InLevel());
    EXPECT_EQ(Store().GetInt("level", 0), 1);
    EXPECT_TRUE(PauseMgr::Instance().Holds(PauseReason::WaitingForStart));
    EXPECT_FALSE(PauseMgr::Instance().HoldsOtherThan(PauseReason::WaitingForStart));
    EXPECT_TRUE(hud.menu->activeSelf());
    const std::vector<std::string> events = Events();
    EXPECT_EQ(Count(events, "开始"), 2);
    EXPECT_EQ(Count(events, "失败"), 0) << "a restart is not a loss";
    EXPECT_EQ(Count(events, "过关"), 0);
}

TEST_F(PlayerFlowTest, TheGameOverWindowNamesTheLevelItEnds) {
    Start(false, [](engine::EngineOptions& o) { o.levels = 1; });
    ASSERT_TRUE(InLevel());
    Press(LevelPoint());
    Release();
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::GameOver; }, kLevelFrames));
    EXPECT_EQ(game::GameOverWindow::Instance()->txtLevel->text, "Level 1 failed");
    game::GameOverWindow::Instance()->OnGameOver(true);
    EXPECT_EQ(game::GameOverWindow::Instance()->txtLevel->text, "Level 1 complete");
}
