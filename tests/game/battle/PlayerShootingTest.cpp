// Aiming and shooting: the gun follows the pointer by the angle table, the aim ray sets
// the aim point (or none), bullets leave at most once per cooling time of game time, and
// the colour queue of the four balls moves one ball per shot.
#include "BattleFixture.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <set>

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class PlayerShootingTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        QuietTrack();
    }
    void Begin() {
        ASSERT_TRUE(engine::SceneManager::LoadScene("Level1"));
        StartLevel();
        StepFrames(15); // past the first cooling time since game time 0
    }
    static std::shared_ptr<engine::Material> MaterialOf(const Ref<GameObject>& go) {
        return go->GetComponent<engine::MeshRenderer>()->sharedMaterial();
    }
};

::testing::AssertionResult SameAngle(float actual, float expected) {
    const float d = std::remainder(actual - expected, 360.0f);
    if (std::abs(d) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not " << expected << " (mod 360)";
}

TEST_F(PlayerShootingTest, HoldingFiresOncePerCoolingTimeAndANewPressWaitsForIt) {
    Begin();
    testsupport::MsgRecorder<SendType::OnBulltEnable> shots;
    Hold(270, 700);
    StepFrames(60);
    ASSERT_GE(shots.Count(), 4u);
    for (size_t i = 1; i < shots.Count(); ++i) {
        const float gap = shots.times[i] - shots.times[i - 1];
        EXPECT_GE(gap, 0.2f - 1e-4f) << "shot " << i;
        EXPECT_LT(gap, 0.2f + 1.5f / 60) << "shot " << i << ": holding fires as soon as the time has passed";
    }

    const size_t before = shots.Count();
    while (shots.Count() == before)
        StepFrames(1);
    const float lastShot = shots.times.back();
    Release();
    StepFrames(3);
    EXPECT_EQ(shots.Count(), before + 1) << "nothing fires while the pointer is up";
    Hold(270, 700);
    StepFrames(8); // 11 frames since the shot: still inside its 0.2 s
    EXPECT_EQ(shots.Count(), before + 1) << "a new press right after a shot waits for the cooling time";
    StepFrames(3);
    ASSERT_EQ(shots.Count(), before + 2);
    EXPECT_GE(shots.times.back() - lastShot, 0.2f - 1e-4f);
}

// 0.2 s at 60 frames a second is 12 frames: holding fires on every 12th frame, for as long
// as it is held (a clock that loses precision as game time grows would slip to 13).
TEST_F(PlayerShootingTest, HoldingFiresExactlyEveryTwelfthFrameAtSixtyFramesASecond) {
    Begin();
    testsupport::MsgRecorder<SendType::OnBulltEnable> shots;
    Hold(270, 700);
    StepFrames(60 * 30);
    ASSERT_EQ(shots.Count(), 150u);
    std::vector<int> gaps;
    for (size_t i = 1; i < shots.Count(); ++i)
        gaps.push_back(shots.frames[i] - shots.frames[i - 1]);
    EXPECT_EQ(gaps, std::vector<int>(149, 12));
}

// A shot comes exactly when the cooling time has passed, not a moment before.
TEST_F(PlayerShootingTest, AShotExactlyAtTheCoolingTimeFires) {
    Begin();
    testsupport::MsgRecorder<SendType::OnBulltEnable> shots;
    PlayerMgr& player = PlayerMgr::Instance();
    rt().time.time = 10.5; // binary fractions: the differences below are exact
    player.coolingTime = 0.25f;
    player.lastShootTime = std::nextafter(10.25, 11.0);
    player.Shoot();
    EXPECT_EQ(shots.Count(), 0u) << "a hair inside the cooling time";
    player.lastShootTime = 10.25;
    player.Shoot();
    EXPECT_EQ(shots.Count(), 1u) << "exactly at the cooling time";
    EXPECT_EQ(player.lastShootTime, 10.5);
}

TEST_F(PlayerShootingTest, GunAnglesFollowThePointerByTheTable) {
    struct Case {
        Vector3 gunRotate;
        float x, y;
        float pitch, yaw; // expected local x and y angles
    } cases[] = {
        {{0, 0, 0}, 0, 0, 30, -28},                                    // bottom-left corner
        {{0, 0, 0}, 540, 960, -60, 37},                                // top-right corner
        {{0, 0, 0}, 270, 480, -15, 4.5f},                              // centre
        {{0, 0, 0}, -50, 2000, -60, -28},                              // off the screen: clamped to the edges
        {{0, 0, 0}, 900, -30, 30, 37},    {{5, 10, 3}, 0, 0, 35, -18}, // the base angles are added
        {{5, 10, 3}, 540, 960, -55, 47},
    };
    for (const Case& c : cases) {
        Player().gunRotate = c.gunRotate;
        Begin();
        Hold(c.x, c.y);
        StepFrames(1);
        const Vector3 e = Player().gun->localEulerAngles();
        EXPECT_TRUE(SameAngle(e.x, c.pitch)) << c.x << ", " << c.y;
        EXPECT_TRUE(SameAngle(e.y, c.yaw)) << c.x << ", " << c.y;
        EXPECT_TRUE(SameAngle(e.z, c.gunRotate.z)) << c.x << ", " << c.y;
        Release();
        Hold(270, 480);
        Release();
        StepFrames(5);
        const Vector3 kept = Player().gun->localEulerAngles();
        EXPECT_TRUE(SameAngle(kept.x, c.pitch) && SameAngle(kept.y, c.yaw))
            << "the gun keeps its angles while up";
    }
}

TEST_F(PlayerShootingTest, AimPointIsTheRayHitOrNoneAndTheBulletFliesAccordingly) {
    Begin();
    // Low on the screen the ray meets the ground: the bullet flies from the gun toward it.
    Hold(270, 80);
    StepFrames(1);
    const Vector3 point = Bullets().point;
    EXPECT_NEAR(point.y, 0, 1e-3f) << "the ground's top";
    EXPECT_GT(point.z, 1);
    ASSERT_TRUE(Player().bullt);
    const Vector3 towardPoint = glm::normalize(point - Player().gun->position());
    const Vector3 v1 = Player().bullt->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(glm::length(v1), 20, 1e-3f);
    EXPECT_LT(glm::distance(glm::normalize(v1), towardPoint), 1e-4f)
        << "from the gun's position, not the muzzle's";
    EXPECT_EQ(Player().bullt->transform()->position(), Player().bulltSpawnPos->position());

    // Above the horizon nothing is within 1000 units: no aim point, the muzzle's forward flight.
    Release();
    StepFrames(12);
    Hold(270, 900);
    StepFrames(1);
    EXPECT_EQ(Bullets().point, Vector3(0, 0, 0)) << "a missed ray must not keep the last hit";
    const Vector3 v2 = Player().bullt->GetComponent<engine::Rigidbody>()->velocity();
    const Vector3 forward = Player().bulltSpawnPos->forward();
    EXPECT_LT(glm::distance(v2, forward * 20.0f), 1e-3f);
    EXPECT_LT(glm::distance(Player().bullt->transform()->forward(), forward), 1e-4f)
        << "the bullet takes the muzzle's rotation";
}

TEST_F(PlayerShootingTest, EachShotTakesTheFirstBallsColourAndMovesTheQueue) {
    Begin();
    ASSERT_EQ(Player().materialList.size(), 3u) << "red, blue, yellow: the fourth ball repeats red";
    EXPECT_EQ(Player().materialList[0]->name, "BallMat_Red");
    EXPECT_EQ(Player().materialList[1]->name, "BallMat_Blu");
    EXPECT_EQ(Player().materialList[2]->name, "BallMat_Yel");
    engine::Animator* gunAnim = Player().anim.Get();
    ASSERT_NE(gunAnim, nullptr);
    testsupport::MsgRecorder<SendType::OnBulltEnable> shots;
    for (int shot = 0; shot < 6; ++shot) {
        std::vector<std::shared_ptr<engine::Material>> before;
        for (const auto& ball : Player().bulltList)
            before.push_back(MaterialOf(ball));
        const size_t count = shots.Count();
        Hold(270, 900);
        while (shots.Count() == count)
            StepFrames(1);
        Release();
        EXPECT_EQ(MaterialOf(Player().bullt), before[0]) << "shot " << shot;
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(MaterialOf(Player().bulltList[i]), before[i + 1]) << "shot " << shot;
        const auto back = MaterialOf(Player().bulltList[3]);
        EXPECT_NE(std::find(Player().materialList.begin(), Player().materialList.end(), back),
                  Player().materialList.end());
        EXPECT_TRUE(gunAnim->IsInState("Recoil")) << "the shot fires the gun's \"Shoot\" trigger";
        StepFrames(12);
    }
}

// The ball that joins the back of the queue takes any of the three colours, each of them
// sooner or later.
TEST_F(PlayerShootingTest, TheBackBallsColourIsDrawnFromAllThreeColours) {
    Begin();
    ASSERT_EQ(Player().materialList.size(), 3u);
    std::set<std::shared_ptr<engine::Material>> drawn;
    for (int shot = 0; shot < 60; ++shot) {
        Player().ChangeBulltColor();
        drawn.insert(MaterialOf(Player().bulltList[3]));
    }
    const std::set<std::shared_ptr<engine::Material>> all(Player().materialList.begin(), Player().materialList.end());
    EXPECT_EQ(drawn, all);
}

TEST_F(PlayerShootingTest, NearestTargetKeepsTheEarlierOnATieAndNoneWhenTheListEmpties) {
    Begin();
    GameObject* left = GameObject::Create("Left");
    GameObject* right = GameObject::Create("Right");
    GameObject* far = GameObject::Create("Far");
    left->transform()->SetPosition({-3, 0, 4});
    right->transform()->SetPosition({3, 0, 4});
    far->transform()->SetPosition({0, 0, 9});
    Player().enemyList = {far, right, left};
    StepFrames(1);
    EXPECT_EQ(Player().enemy.Get(), right) << "a tie keeps the one announced first";
    EXPECT_FLOAT_EQ(Player().distance, 5);
    Player().enemyList.clear();
    StepFrames(1);
    EXPECT_FALSE(Player().enemy) << "an empty list means no target in the same frame";
}

} // namespace
} // namespace game

namespace game {
namespace {

class PlayerSetUpTest : public testsupport::BattleFixture {};

TEST_F(PlayerSetUpTest, AMissingPartStopsTheSetUpWithAnErrorAndTheTickCopes) {
    QuietTrack();
    struct Case {
        std::string drop; // a node of the player template left out
        std::string error;
    } cases[] = {
        {R"("name": "Main Camera")", "PlayerMgr: \"Player(Clone)\" has no camera at \"Main Camera\""},
        {R"("name": "Sphere006")", "PlayerMgr: \"Gun\" has no ball \"Sphere006\" with a renderer"},
        {R"("name": "BulltSpawnPos")", "PlayerMgr: \"Gun\" has no child \"BulltSpawnPos\""},
    };
    const std::string full = [&] {
        std::ifstream in(assets.Path() / "Prefab/Player/Player.json");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    for (const Case& c : cases) {
        // Renaming the node is enough: the set-up looks parts up by name.
        std::string text = full;
        const size_t at = text.find(c.drop);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.drop.size(), R"("name": "Elsewhere")");
        assets.Write("Prefab/Player/Player.json", text);
        rt().assets.Clear();
        ASSERT_TRUE(engine::SceneManager::LoadScene("Level1"));
        log.Clear();
        StartLevel();
        EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{c.error});
        Hold(270, 700);
        StepFrames(20);
        Release();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u) << "the tick goes on quietly without the part";
    }
}

} // namespace
} // namespace game
