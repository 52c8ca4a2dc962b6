// The main window's menu over a waiting level: its buttons, pressed through the input
// path, open the shop, the sign-in and the settings over it without restarting or
// leaving the level, which stands still below them; the settings' switches are stored and the music switch sets the
// music volume; a state switch closes them.
#include "game/screens/ProgressScreenFixture.h"
#include "support/FakeRumble.h"

#include "engine/time/Time.h"
#include "game/core/PauseMgr.h"
#include "game/core/SettingsMgr.h"
#include "game/core/SoundMgr.h"
#include "game/screens/MainWindow.h"
#include "game/screens/SettingWindow.h"
#include "game/screens/ShopWindow.h"
#include "game/screens/SignWindow.h"

using namespace engine;
using namespace testsupport;
using game::GameState;
using game::MainWindow;

namespace {

class MainWindowMenuTest : public ProgressScreenFixture {
protected:
    void SetUp() override {
        ProgressScreenFixture::SetUp();
        AddShop(0, game::UnLockType::None, 0);
        AddSign(1, 50);
        StartProgress();
        StartUpLevels();
        ASSERT_TRUE(StepUntilState(GameState::Main));
        game::SoundMgr::Instance(); // its channels exist from its first frame
        StepSeconds(0.5f);
        ASSERT_EQ(GameStarts(), 1);
    }
    MainWindow* Main() { return MainWindow::Instance(); }
    /// The level is still the one started, and the main window still open over it.
    void ExpectLevelGoesOn() {
        EXPECT_EQ(State(), GameState::Main);
        EXPECT_EQ(GameStarts(), 1);
        EXPECT_EQ(ActiveScene(), "Level1");
        EXPECT_TRUE(Main()->hasOpen);
    }
    void TapAndSettle(const Component* c) {
        Tap(c);
        StepSeconds(0.4f);
    }
};

} // namespace

TEST_F(MainWindowMenuTest, TheMenuOpensEachWindowOverTheRunningLevel) {
    ASSERT_TRUE(Main()->btnShop && Main()->btnSign && Main()->btnSetting);
    TapAndSettle(Main()->btnShop.Get());
    ASSERT_TRUE(game::ShopWindow::Instance()->hasOpen);
    ExpectLevelGoesOn();
    // The shop covers the menu: a tap where the sign-in button lies opens nothing.
    TapAndSettle(Main()->btnSign.Get());
    EXPECT_TRUE(game::ShopWindow::Instance()->hasOpen);
    EXPECT_EQ(game::WindowMgr::Instance().allList.count("SignWindow"), 0u);
    TapAndSettle(game::ShopWindow::Instance()->btnClose.Get());
    EXPECT_FALSE(game::ShopWindow::Instance()->hasOpen);

    TapAndSettle(Main()->btnSign.Get());
    ASSERT_TRUE(game::SignWindow::Instance()->hasOpen);
    ExpectLevelGoesOn();
    TapAndSettle(game::SignWindow::Instance()->btnClose.Get());
    EXPECT_FALSE(game::SignWindow::Instance()->hasOpen);

    TapAndSettle(Main()->btnSetting.Get());
    ASSERT_TRUE(game::SettingWindow::Instance()->hasOpen);
    ExpectLevelGoesOn();
    EXPECT_TRUE(game::PauseMgr::Instance().Holds(game::PauseReason::WindowOpen)) << "the level stands still below";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    TapAndSettle(game::SettingWindow::Instance()->btnClose.Get());
    EXPECT_FALSE(game::PauseMgr::Instance().Holds(game::PauseReason::WindowOpen));
    EXPECT_TRUE(game::PauseMgr::Instance().Holds(game::PauseReason::WaitingForStart)) << "nobody pressed the level yet";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << log.Texts(LogLevel::Error).front();
}

TEST_F(MainWindowMenuTest, ADotOnTheSignInButtonShowsWhileADayCanBeSigned) {
    ASSERT_TRUE(Main()->signDot);
    EXPECT_TRUE(Main()->signDot->activeSelf()) << "day 1 can be signed on a fresh save";
    TapAndSettle(Main()->btnSign.Get());
    Tap(game::SignWindow::Instance()->signProxyList.at(0)->btnCanGet.Get());
    EXPECT_FALSE(Main()->signDot->activeSelf());
    TapAndSettle(game::SignWindow::Instance()->btnClose.Get());
    // The next level start on the same day: still nothing to sign.
    game::GameStateMgr::Instance().SwitchState(GameState::Main);
    StepSeconds(0.4f);
    EXPECT_FALSE(Main()->signDot->activeSelf());
}

TEST_F(MainWindowMenuTest, TheSettingsSwitchesAreStoredAndShown) {
    testsupport::FakeRumble::Install(); // a device that can rumble, so the switch is live
    TapAndSettle(Main()->btnSetting.Get());
    game::SettingWindow* w = game::SettingWindow::Instance();
    ASSERT_TRUE(w->btnMusic && w->txtMusic && w->btnVirate && w->txtVirate && w->btnClose);
    EXPECT_EQ(w->txtMusic->text, "ON");
    EXPECT_EQ(w->txtVirate->text, "ON");

    engine::AudioSource* music = game::SoundMgr::Instance().bgSource.Get();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->volume(), 1.0f);
    Tap(w->btnMusic.Get());
    EXPECT_EQ(music->volume(), 0.0f) << "the music switch drives the music volume";
    EXPECT_EQ(Store().GetInt("OpenMusic", -1), 0);
    EXPECT_FALSE(game::SettingsMgr::Instance().OpenMusic());
    EXPECT_EQ(w->txtMusic->text, "OFF");
    EXPECT_EQ(w->txtVirate->text, "ON");
    Tap(w->btnVirate.Get());
    Tap(w->btnVirate.Get());
    EXPECT_EQ(Store().GetInt("OpenVirate", -1), 1);
    EXPECT_EQ(w->txtVirate->text, "ON");
    Tap(w->btnMusic.Get());
    EXPECT_EQ(music->volume(), 1.0f);
    EXPECT_EQ(w->txtMusic->text, "ON");
    Tap(w->btnMusic.Get());

    // Stored, not kept by the window: a reopening shows the stored switches.
    TapAndSettle(w->btnClose.Get());
    EXPECT_FALSE(w->hasOpen);
    Store().SetInt("OpenVirate", 0);
    TapAndSettle(Main()->btnSetting.Get());
    EXPECT_EQ(w->txtMusic->text, "OFF");
    EXPECT_EQ(w->txtVirate->text, "OFF");
}

TEST_F(MainWindowMenuTest, TheLevelEndClosesAWindowOpenedFromTheMenu) {
    TapAndSettle(Main()->btnShop.Get());
    ASSERT_TRUE(game::ShopWindow::Instance()->hasOpen);
    game::GameStateMgr::Instance().SwitchState(GameState::GameOver);
    EXPECT_FALSE(game::ShopWindow::Instance()->hasOpen);
    EXPECT_FALSE(Main()->hasOpen);
}
