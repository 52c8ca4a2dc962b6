// Start-up: the creation step's banner and object set-up, the start-up routine on the
// first frame, and the order of the managers' registrations.
#include "support/GameFixture.h"

#include "engine/core/Find.h"
#include "engine/core/Scene.h"
#include "game/core/CoDelegator.h"
#include "game/core/Launch.h"
#include "game/core/Send.h"
#include "game/core/SoundMgr.h"

using namespace engine;

namespace game {
namespace {

// Loading the scene "Start" runs the creation step of its Launch component at once; the start-up
// routine waits for the first stepped frame. The tests use that gap to look at each stage
// separately.
class LaunchTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        assets.Write("Scenes/Start.json",
                     R"({"roots": [{"name": "Launch", "components": [{"type": "Launch"}]}]})");
        // A scene without a Launch object, used to replace "Start" and see what survives.
        assets.Write("Scenes/Level1.json", R"({"roots": [{"name": "Ground"}]})");
    }
};

TEST_F(LaunchTest, CreationStepLogsTheBannerAndPreparesItsObject) {
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{" Launch Awake Begin......", " KelpFrameWork Version:0.1.0"}));
    Launch* launch = FindObjectOfType<Launch>();
    ASSERT_NE(launch, nullptr);
    GameObject* go = launch->gameObject();
    // The shared instances are components on the start-up object itself, so they live exactly as
    // long as it does.
    EXPECT_EQ(go->GetComponent<CoDelegator>(), &CoDelegator::Instance());
    EXPECT_EQ(go->GetComponent<SoundMgr>(), &SoundMgr::Instance());
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());

    // A Ref turns false once its object is destroyed, which a raw pointer could not show after the
    // load.
    Ref<GameObject> kept(go);
    ASSERT_TRUE(SceneManager::LoadScene("Level1"));
    EXPECT_TRUE(kept) << "the start-up object must survive scene loads";
}

TEST_F(LaunchTest, FirstFrameRunsStartUpAndTheSoundPlayerBuildsItsChannels) {
    ASSERT_TRUE(SceneManager::LoadScene("Start"));
    // Asked with contains, so that the check does not add the entry itself.
    EXPECT_FALSE(Send::Instance().broadcastTable.contains(SendType::OnGameStart))
        << "nothing before the first frame";
    StepFrames(1);
    // The count rises with each manager that registers for the game start, so a new listener has
    // to be added here too.
    EXPECT_EQ(Send::Instance().broadcastTable[SendType::OnGameStart].size(), 4u)
        << "the pool, the track, the player and the enemies";
    Transform* sound = SoundMgr::Instance().transform();
    ASSERT_NE(sound->Find("musicBg"), nullptr);
    ASSERT_NE(sound->Find("soundGo"), nullptr);
    EXPECT_EQ(sound->Find("musicBg")->position(), sound->position());

    // The music channel is not kept by itself: it survives as a child of an object that does.
    Ref<Transform> music(sound->Find("musicBg"));
    ASSERT_TRUE(SceneManager::LoadScene("Level1"));
    EXPECT_TRUE(music) << "the channels live under the start-up object";
}

} // namespace
} // namespace game
