// The rumble of the battle: a shot that lifts an enemy gives a short one and a lost level a
// longer one, while the vibration switch is on; with the switch off nothing rumbles.
#include "BattleFixture.h"
#include "support/FakeRumble.h"

#include "game/core/SettingsMgr.h"

#include <functional>

namespace game {
namespace {

class VibrationTest : public testsupport::BattleFixture {
protected:
    bool WithWindows() const override { return true; }
    void Begin() {
        ASSERT_TRUE(engine::SceneManager::LoadScene("Level1"));
        StartLevel();
        StepFrames(15);
        plays = testsupport::FakeRumble::Install();
    }
    std::shared_ptr<std::vector<std::pair<float, uint32_t>>> plays;
};

TEST_F(VibrationTest, ALiftingHitRumblesOnlyWhileTheSwitchIsOn) {
    QuietTrack(R"({"prefab": "Prefab/Enemy/Enemy", "name": "Target", "position": [0, 0, 6]})");
    Begin();
    Hit(LiveBullet(), At("Target", "Head"));
    ASSERT_EQ(plays->size(), 1u) << "a shot that lifts an enemy";
    EXPECT_EQ(plays->back(), std::make_pair(SettingsMgr::HIT_STRENGTH, SettingsMgr::HIT_MS));
    Hit(LiveBullet(), At("Target", "ArmL"));
    EXPECT_EQ(plays->size(), 2u);
    SettingsMgr::Instance().SetOpenVirate(false);
    Hit(LiveBullet(), At("Target", "ArmR"));
    EXPECT_EQ(plays->size(), 2u) << "switched off";
}

TEST_F(VibrationTest, ALossRumblesOnlyWhileTheSwitchIsOn) {
    for (bool on : {true, false}) {
        Begin(); // the fixture track: the enemy of move point 2 runs at the player
        SettingsMgr::Instance().SetOpenVirate(on);
        for (int i = 0; i < 900 && !Player().isGameOver; ++i)
            StepFrames(1);
        ASSERT_TRUE(Player().isGameOver);
        if (on) {
            ASSERT_EQ(plays->size(), 1u) << "a loss";
            EXPECT_EQ(plays->back(), std::make_pair(SettingsMgr::LOSS_STRENGTH, SettingsMgr::LOSS_MS));
        } else {
            EXPECT_TRUE(plays->empty());
        }
    }
}

} // namespace
} // namespace game
