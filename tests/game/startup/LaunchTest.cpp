// Start-up: the creation step's banner and object set-up, the start-up routine on the
// first frame, and the order of the managers' registrations.
#include "support/GameFixture.h"

#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "game/battle/EnemyMgr.h"
#include "game/battle/GroundMgr.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/CoDelegator.h"
#include "game/core/InstantiateMgr.h"
#include "game/startup/Launch.h"
#include "game/core/Send.h"
#include "game/core/SoundMgr.h"

using namespace engine;

namespace game {
namespace {

// Start carries the Launch component and Level1 only a bare Ground object, so anything of the
// start-up that still exists after Level1 is loaded has been carried over rather than built again
// from the scene.
class LaunchTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        assets.Write("Scenes/Start.json",
                     R"({"roots": [{"name": "Launch", "components": [{"type": "Launch"}]}]})");
        assets.Write("Scenes/Level1.json", R"({"roots": [{"name": "Ground"}]})");
    }
};

TEST_F(LaunchTest, CreationStepLogsTheBannerAndPreparesItsObject) {
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
    // No frame has been stepped yet, so both lines must come from within LoadScene. The whole list
    // is compared, so one more Info line during creation fails the test.
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{" Launch Awake Begin......", " KelpFrameWork Version:0.1.0"}));
    Launch* launch = FindObjectOfType<Launch>();
    ASSERT_NE(launch, nullptr);
    GameObject* go = launch->gameObject();
    // Comparing addresses shows that each singleton is the very component on the start-up object,
    // not a second one living elsewhere.
    EXPECT_EQ(go->GetComponent<CoDelegator>(), &CoDelegator::Instance());
    EXPECT_EQ(go->GetComponent<SoundMgr>(), &SoundMgr::Instance());
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());

    // The raw pointer would stay non-null even if the load destroyed the object; the Ref is what
    // lets the check below see whether it is still alive.
    Ref<GameObject> kept(go);
    ASSERT_TRUE(SceneManager::LoadScene("Level1"));
    EXPECT_TRUE(kept) << "the start-up object must survive scene loads";
}

TEST_F(LaunchTest, FirstFrameRunsStartUpAndTheSoundPlayerBuildsItsChannels) {
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
    // The key itself must be missing, not just have an empty list, which shows that loading the
    // scene alone registers no listener.
    EXPECT_FALSE(Send::Instance().broadcastTable.contains(SendType::OnGameStart))
        << "nothing before the first frame";
    StepFrames(1);
    // Another start-up subscriber to OnGameStart breaks this count but not the order test below,
    // which skips listeners it does not know.
    EXPECT_EQ(Send::Instance().broadcastTable[SendType::OnGameStart].size(), 4u)
        << "the pool, the track, the player and the enemies";
    Transform* sound = SoundMgr::Instance().transform();
    ASSERT_NE(sound->Find("musicBg"), nullptr);
    ASSERT_NE(sound->Find("soundGo"), nullptr);
    EXPECT_EQ(sound->Find("musicBg")->position(), sound->position());

    Ref<Transform> music(sound->Find("musicBg"));
    ASSERT_TRUE(SceneManager::LoadScene("Level1"));
    EXPECT_TRUE(music) << "the channels live under the start-up object";
}

// The level start relies on this order: the pool refills, the track clones the environment
// and sets the spawn point, the player is cloned there, then the enemies' list is emptied.
TEST_F(LaunchTest, LevelStartListenersRunPoolThenTrackThenPlayerThenEnemies) {
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
    StepFrames(1);
    const std::vector<BroadcastCallBack>& listeners = Send::Instance().broadcastTable[SendType::OnGameStart];
    // Each expected callback is built from the same event, method and instance as the manager's
    // registration, so that == can pair it with an entry of the table.
    const std::pair<const char*, BroadcastCallBack> expected[] = {
        {"pool", Subscribe<SendType::OnGameStart, &InstantiateMgr::OnGameStart>(&InstantiateMgr::Instance()).listener},
        {"track", Subscribe<SendType::OnGameStart, &GroundMgr::OnGameStart>(&GroundMgr::Instance()).listener},
        {"player", Subscribe<SendType::OnGameStart, &PlayerMgr::OnGameStart>(&PlayerMgr::Instance()).listener},
        {"enemies", Subscribe<SendType::OnGameStart, &EnemyMgr::OnGameStart>(&EnemyMgr::Instance()).listener}};
    std::vector<std::string> order;
    // The table must be the outer loop: names are then collected in registration order. With the
    // loops swapped they would follow the expected array and the order would no longer be tested.
    // A missing listener shortens the list and a doubled one appears twice.
    for (const BroadcastCallBack& listener : listeners)
        for (const auto& [name, callback] : expected)
            if (listener == callback) order.push_back(name);
    EXPECT_EQ(order, (std::vector<std::string>{"pool", "track", "player", "enemies"}));
}

} // namespace
} // namespace game
