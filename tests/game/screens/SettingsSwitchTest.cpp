// The settings switches as a player meets them over a running level with its music: the
// sound effects switch mutes the effects and leaves the music playing, and holds from the
// next start; the vibration switch rumbles when switched on, and where the device has
// nothing to rumble it says so and cannot be flipped.
#include "game/screens/ProgressScreenFixture.h"
#include "support/FakeRumble.h"

#include "game/core/SettingsMgr.h"
#include "game/core/SoundMgr.h"
#include "game/screens/MainWindow.h"
#include "game/screens/SettingWindow.h"

#include <filesystem>

using namespace engine;
using namespace testsupport;
using game::GameState;
using game::SettingWindow;
using game::SoundMgr;

namespace {

class SettingsSwitchTest : public ProgressScreenFixture {
protected:
    void SetUp() override {
        ProgressScreenFixture::SetUp();
        CopyAppAssets("Sound");
        StartProgress();
        StartUpLevels();
        ASSERT_TRUE(StepUntilState(GameState::Main));
        SoundMgr::Instance();
        StepSeconds(0.5f);
        SoundMgr::Instance().PlayMusic("bgm");
        StepFrames(1);
    }
    SettingWindow* OpenSettings() {
        Tap(game::MainWindow::Instance()->btnSetting.Get());
        StepSeconds(0.4f);
        return SettingWindow::Instance();
    }
    static AudioSource* Music() { return SoundMgr::Instance().bgSource.Get(); }
    static AudioSource* Effects() { return SoundMgr::Instance().soundSource.Get(); }
};

} // namespace

TEST_F(SettingsSwitchTest, TheEffectsSwitchMutesEffectsWhileTheMusicPlaysOn) {
    SettingWindow* w = OpenSettings();
    ASSERT_TRUE(w->btnSound && w->txtSound);
    EXPECT_EQ(w->txtSound->text, "ON");
    ASSERT_TRUE(Music()->isPlaying());
    Tap(w->btnSound.Get());
    EXPECT_EQ(w->txtSound->text, "OFF");
    EXPECT_EQ(Store().GetInt("OpenSound", -1), 0);
    SoundMgr::Instance().PlaySound("shoot");
    StepFrames(1);
    EXPECT_TRUE(Effects()->isPlaying()) << "the effect is still played, silently";
    EXPECT_EQ(Effects()->volume(), 0.0f) << "effects are muted";
    EXPECT_EQ(Music()->volume(), 1.0f) << "the music is not";
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_EQ(w->txtMusic->text, "ON");

    // The next start keeps the stored switch.
    Effects()->SetVolume(1);
    StartProgress();
    EXPECT_EQ(Effects()->volume(), 0.0f);
    EXPECT_EQ(Music()->volume(), 1.0f);
    Tap(w->btnSound.Get());
    EXPECT_EQ(Effects()->volume(), 1.0f);
    EXPECT_EQ(Store().GetInt("OpenSound", -1), 1);
}

TEST_F(SettingsSwitchTest, VibrationRumblesWhenSwitchedOnAndSaysSoWithoutADevice) {
    auto plays = FakeRumble::Install();
    SettingWindow* w = OpenSettings();
    EXPECT_FALSE(Shown(w->txtNoRumble.Get()));
    Tap(w->btnVirate.Get()); // off: no rumble
    EXPECT_TRUE(plays->empty());
    EXPECT_EQ(w->txtVirate->text, "OFF");
    Tap(w->btnVirate.Get()); // on: a short one
    ASSERT_EQ(plays->size(), 1u);
    EXPECT_EQ(w->txtVirate->text, "ON");

    // Nothing to rumble: the switch says so, and a tap changes nothing.
    engine::Runtime::Current().GetOrAdd<engine::Rumble>().SetDevice(nullptr);
    Tap(w->btnClose.Get());
    StepSeconds(0.4f);
    w = OpenSettings();
    EXPECT_TRUE(Shown(w->txtNoRumble.Get()));
    EXPECT_EQ(w->txtNoRumble->text, "No rumble device");
    EXPECT_EQ(w->txtVirate->text, "NONE");
    EXPECT_FALSE(w->btnVirate->IsInteractable());
    Tap(w->btnVirate.Get());
    EXPECT_EQ(Store().GetInt("OpenVirate", -1), 1) << "the stored switch is kept";
    EXPECT_EQ(w->txtVirate->text, "NONE");
}
