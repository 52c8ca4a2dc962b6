// Bullets and balloons: a bullet that hits an enemy, scenery or a trap switch goes back
// to the pool and leaves a balloon of its colour that lifts the hit thing; it counts its
// first such contact only; anything else leaves it flying.
#include "BattleFixture.h"

#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/BalloonProxy.h"
#include "game/battle/ColliderProxy.h"
#include "game/battle/FlyProxy.h"

#include <functional>

namespace game {
namespace {

using engine::Collider;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

// Each test starts in a running Level1 that holds one enemy, "Target", at z 6. Hits are made
// either by a real shot, with Hold and stepped frames, or by Hit, which the tests use without
// stepping a frame in between.
class BulletTest : public testsupport::BattleFixture {
protected:
    void SetUp() override {
        // The base set-up comes first and the track is written before Begin, since loading and
        // starting the level is what turns the written track into objects.
        BattleFixture::SetUp();
        QuietTrack(R"({"prefab": "Prefab/Enemy/Enemy", "name": "Target", "position": [0, 0, 6]})");
        Begin();
    }
    // Also called in the middle of a test to replace the whole scene. Raw pointers taken before
    // such a call are stale afterwards, so look objects up again or keep a Ref.
    void Begin() {
        ASSERT_TRUE(engine::SceneManager::LoadScene("Level1"));
        StartLevel();
        StepFrames(15);
    }
    static size_t Count(const std::string& name) {
        size_t n = 0;
        engine::Runtime::Current().objects.ForEachObject([&](GameObject* g) { n += g->name == name; });
        return n;
    }
    // Returned by reference, so sizes and contents read through it are the pool's current ones.
    // The key's spelling must match the one the pool uses.
    static std::deque<Ref<GameObject>>& Idle() { return InstantiateMgr::Instance().ObjectPoolDic["Bullt"]; }
    // Looks the enemy up by name on each call, so it still finds the right one after Begin has
    // replaced the scene. An empty part means the root.
    GameObject* Target(const std::string& part = "") { return At("Target", part); }
};

TEST_F(BulletTest, AShotEnemyGoesLimpStopsAndRisesUnderABalloonOfTheBulletsColour) {
    testsupport::MsgRecorder<SendType::RemoveEnemyList> stops;
    GameObject* root = Target();
    Send::SendMsg<SendType::FindEnemy>({root}); // announced: its parts move freely
    const Vector3 torso = root->transform()->position() + Vector3(0, 0.9f, 0);
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(torso);
    // Holding for a single frame fires a single bullet; a longer hold would go on firing and spoil
    // the counts below.
    Hold(screen.x, screen.y); // one shot; the first ball is red
    StepFrames(1);
    Release();
    // The bullet needs some frames to fly. The loop ends in the frame the enemy is told to stop,
    // and the limit of 60 turns a miss into a failed assertion instead of an endless wait.
    for (int i = 0; i < 60 && stops.Count() == 0; ++i)
        StepFrames(1);
    ASSERT_EQ(stops.Count(), 1u);
    EXPECT_EQ(stops.msgs[0].enemy, Ref<Transform>(root->transform()));

    // A bullet enters bulltList when it hits something that counts, not when it is launched; the
    // ground test below finds the list empty after ten shots.
    GameObject* bullet = Bullets().bulltList.back().Get();
    EXPECT_FALSE(bullet->activeSelf()) << "the bullet is back in the pool";
    EXPECT_EQ(Idle().back().Get(), bullet);
    EXPECT_FALSE(root->GetComponent<engine::Animator>()->enabled()) << "the body goes limp";
    EXPECT_EQ(Bullets().balloonDic[root], 1);
    ASSERT_EQ(Count("Balloon3(Clone)"), 1u) << "red bullets leave \"Balloon3\"";
    Transform* balloon = Bullets().balloon.Get();
    EXPECT_EQ(balloon->parent(), root->transform()) << "an enemy's balloon goes with the enemy";
    EXPECT_EQ(balloon->GetComponent<FlyProxy>()->contactPos.Get(), root->transform());
    EXPECT_NE(balloon->GetComponent<BalloonProxy>(), nullptr);
    FlyProxy* lift = root->GetComponent<FlyProxy>();
    ASSERT_NE(lift, nullptr);
    EXPECT_FLOAT_EQ(lift->upSpeed, 0.8f);

    // Thirty frames are half a second, so 0.8 units a second would give 0.4 units at most. The
    // bound of 0.15 leaves room for the limp parts that hang on the root.
    const float y0 = root->transform()->position().y;
    StepFrames(30);
    EXPECT_NEAR(root->GetComponent<engine::Rigidbody>()->velocity().y, 0.8f, 1e-4f)
        << "a constant rise, whatever gravity does";
    EXPECT_GT(root->transform()->position().y, y0 + 0.15f) << "it rises, dragging its parts by their joints";
    const Vector3 p = root->transform()->position();
    EXPECT_LT(glm::distance(balloon->position(), p), 1e-4f) << "the balloon rides on its part";
}

// A bullet that hits a trap switch frees the switch from its kinematic hold and sets its
// trap going (here the drop ball starts rolling).
TEST_F(BulletTest, AShotTrapSwitchTurnsDynamicAndStartsItsTrap) {
    GameObject* group = InstantiateMgr::Instance().GetObject("Trap", "DropBall");
    group->transform()->SetPosition({10, 0, 20});
    GameObject* trapSwitch = group->transform()->Find("DropBallTrap")->gameObject();
    engine::Rigidbody* switchBody = trapSwitch->GetComponent<engine::Rigidbody>();
    // The switch has to start out kinematic, or the check after the hit would prove nothing.
    ASSERT_TRUE(switchBody->isKinematic());
    testsupport::MsgRecorder<SendType::GetTrapRotation> starts;
    Hit(LiveBullet(), trapSwitch);
    EXPECT_FALSE(switchBody->isKinematic());
    ASSERT_EQ(starts.Count(), 1u);
    EXPECT_EQ(Traps().trapTF.Get(), trapSwitch->transform());
    // Read with no frame stepped since the hit, so this is the velocity the ball was started with,
    // before gravity or a contact could change it.
    const Vector3 rolling = group->transform()->Find("Trap")->GetComponent<engine::Rigidbody>()->velocity();
    EXPECT_LT(glm::distance(rolling, Vector3(3, -3, 0)), 1e-4f);
}

// The first Hit has already sent the bullet back to the pool when the second arrives. The second
// must then change nothing: no message, no balloon, no count and no second return.
TEST_F(BulletTest, TwoContactsInOneStepCountOnce) {
    testsupport::MsgRecorder<SendType::RemoveEnemyList> stops;
    GameObject* bullet = LiveBullet();
    Hit(bullet, Target("Head"));
    Hit(bullet, Target("ArmL"));
    EXPECT_EQ(stops.Count(), 1u);
    EXPECT_EQ(Count("Balloon3(Clone)"), 1u);
    // A bullet queued twice could be handed out for two shots at once.
    EXPECT_EQ(std::count(Idle().begin(), Idle().end(), Ref<GameObject>(bullet)), 1) << "given back once";
    EXPECT_EQ(Bullets().balloonDic[Target()], 1);

    LiveBullet(); // another launch of another bullet does not revive this one
    // Only an enable message that names this bullet makes it count contacts again; the launch just
    // above named a different one.
    Send::SendMsg<SendType::OnBulltEnable>({bullet});
    Hit(bullet, Target("ArmR"));
    EXPECT_EQ(stops.Count(), 2u) << "a relaunched bullet is live again";
}

// The count belongs to the enemy's root, whichever part is hit, while the rise speed is set on the
// part that was hit, from the count at that moment. With Head then ArmL, Head gets 0.8 at count 1
// and keeps it, and ArmL gets 1.8 at count 2.
TEST_F(BulletTest, BalloonsCountPerEnemyRootAndEachRaisesTheRise) {
    struct Case {
        // An empty name is the root itself. Three hits give 2.8, but five give 6.8 and not 4.8, so
        // the speed does not grow by 1 with every hit.
        std::vector<std::string> parts;
        std::vector<float> upSpeeds; // of each part, after the last hit
    } cases[] = {
        {{"Head", "Head", "Head"}, {2.8f, 2.8f, 2.8f}},
        {{"Head", "ArmL"}, {0.8f, 1.8f}},
        {{"", "", "", "", ""}, {6.8f, 6.8f, 6.8f, 6.8f, 6.8f}},
    };
    for (const Case& c : cases) {
        // A fresh level for each case, so that the count starts from nothing and no balloon of the
        // case before is left to be counted.
        Begin();
        for (const std::string& part : c.parts)
            Hit(LiveBullet(), Target(part));
        EXPECT_EQ(Bullets().balloonDic[Target()], static_cast<int>(c.parts.size()));
        EXPECT_EQ(Count("Balloon3(Clone)"), c.parts.size()) << "one balloon per hit";
        for (size_t i = 0; i < c.parts.size(); ++i)
            EXPECT_FLOAT_EQ(Target(c.parts[i])->GetComponent<FlyProxy>()->upSpeed, c.upSpeeds[i])
                << c.parts[i];
    }
}

TEST_F(BulletTest, TheMaterialsColourCodePicksTheBalloon) {
    struct Case {
        const char* material;
        const char* balloon; // "" for none
    } cases[] = {
        {"Materials/BallMat_Red", "Balloon3(Clone)"},
        {"Materials/BallMat_Blu", "Balloon1(Clone)"},
        {"Materials/BallMat_Yel", "Balloon2(Clone)"},
    };
    // The cases share one level and one enemy. That works because each colour has its own balloon
    // name, so every name is still expected exactly once.
    for (const Case& c : cases) {
        Hit(LiveBullet(c.material), Target("Head"));
        EXPECT_EQ(Count(c.balloon), 1u) << c.material;
    }
}

TEST_F(BulletTest, AnUnknownColourMakesNoBalloonAndMovesNoneWithAWarning) {
    testsupport::MsgRecorder<SendType::RemoveEnemyList> stops;
    // A normal red hit first, so that there is an earlier balloon that a wrong move could disturb
    // and a count of 1 that must not grow.
    Hit(LiveBullet(), Target("Head"));
    Transform* earlier = Bullets().balloon.Get();
    const Vector3 where = earlier->position();
    log.Clear();
    GameObject* green = LiveBullet("Materials/BallMat_Gre");
    // A different part from the first hit: Head already has a FlyProxy, so only an untouched part
    // can show that none was added.
    Hit(green, Target("LegR"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"BulltMgr: material \"BallMat_Gre\" has no balloon colour"});
    EXPECT_EQ(Count("Balloon3(Clone)"), 1u);
    EXPECT_EQ(Bullets().balloon.Get(), earlier);
    EXPECT_EQ(earlier->position(), where) << "the balloon of the earlier hit stays where it is";
    EXPECT_EQ(Target("LegR")->GetComponent<FlyProxy>(), nullptr) << "nothing lifts without a balloon";
    EXPECT_EQ(Bullets().balloonDic[Target()], 1);
    EXPECT_FALSE(green->activeSelf()) << "the bullet still goes back to the pool";
    EXPECT_EQ(stops.Count(), 2u) << "and the enemy still stops running";
}

// Unlike an unknown colour, which only costs the balloon, this error ends the hit before the enemy
// is told to stop. The bullet still goes back to the pool.
TEST_F(BulletTest, AMaterialNameTooShortForACodeIsAnErrorAndStopsTheHit) {
    testsupport::MsgRecorder<SendType::RemoveEnemyList> stops;
    GameObject* b = LiveBullet("Materials/Short");
    Hit(b, Target("Head"));
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{
                  "BulltMgr: the bullet's material name \"Ball\" is too short to hold a colour code"});
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(stops.Count(), 0u);
    // Asked with count, because reading through the index operator would create the very entry
    // that must be absent.
    EXPECT_EQ(Bullets().balloonDic.count(Target()), 0u);
}

TEST_F(BulletTest, AGroundHitLeavesTheBulletFlyingAndThePoolNeverHandsOutItsLast) {
    // With the enemy gone, the shots have only the ground to meet.
    engine::Object::DestroyImmediate(Target());
    testsupport::MsgRecorder<SendType::OnBulltEnable> shots;
    Hold(270, 80); // the ray meets the ground a few units ahead
    std::vector<size_t> idleAfterShot;
    while (shots.Count() < 10) {
        // The pool is measured in the same frame as each shot, so every entry is the number of
        // idle bullets right after that launch.
        const size_t before = shots.Count();
        StepFrames(1);
        if (shots.Count() != before) idleAfterShot.push_back(Idle().size());
    }
    Release();
    // Ten bullets are idle at the start, so nine shots leave 9 down to 1. The tenth finds one
    // left, grows the pool to 11 and takes one, which leaves 10.
    EXPECT_EQ(idleAfterShot, (std::vector<size_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 10}))
        << "with one idle bullet left the pool grows by ten before it hands one out";
    // The last shots have only just left; half a second more gives the first one time to land.
    StepFrames(30);
    GameObject* first = shots.msgs[0].bullt.Get();
    EXPECT_LT(first->transform()->position().y, 0.5f) << "it reached the ground";
    EXPECT_TRUE(first->activeSelf()) << "the ground does not take a bullet back";
    EXPECT_TRUE(Bullets().bulltList.empty());
    EXPECT_EQ(std::count(Idle().begin(), Idle().end(), Ref<GameObject>(first)), 0);
}

// The handler runs on one balloon and shifts the other. With b 0.05 deeper than a, b gets an
// offset of -0.05; with a gap of 0.2 they are far enough apart and b stays at 0. The balloon whose
// handler ran keeps 0 in both cases.
TEST_F(BulletTest, BalloonsAtAlmostTheSameDepthMoveApart) {
    struct Case {
        float dz;
        float offsetZ;
    } cases[] = {{0.05f, -0.05f}, {0.2f, 0.0f}};
    for (const Case& c : cases) {
        GameObject* a = InstantiateMgr::Instance().GetObject("Balloon", "Balloon1");
        GameObject* b = InstantiateMgr::Instance().GetObject("Balloon", "Balloon2");
        a->transform()->SetPosition({5, 5, 10});
        b->transform()->SetPosition({5.4f, 5, 10 + c.dz});
        for (GameObject* g : {a, b}) {
            g->AddComponent<FlyProxy>();
            g->AddComponent<BalloonProxy>();
        }
        // The handler is called directly with a made-up contact, so no physics step moves the
        // balloons before the offsets are read.
        a->GetComponent<BalloonProxy>()->OnCollisionEnter(
            Touching(a->GetComponent<Collider>(), b->GetComponent<Collider>(), {5.2f, 5, 10}));
        EXPECT_FLOAT_EQ(b->GetComponent<FlyProxy>()->offsetZ, c.offsetZ) << c.dz;
        EXPECT_FLOAT_EQ(a->GetComponent<FlyProxy>()->offsetZ, 0) << c.dz;
        // Some spin is needed first, or the exit handler would have nothing to clear. The empty
        // collision passed to it shows that it needs no details of the contact.
        a->GetComponent<engine::Rigidbody>()->SetAngularVelocity({1, 2, 3});
        a->GetComponent<BalloonProxy>()->OnCollisionExit(engine::Collision{});
        EXPECT_EQ(a->GetComponent<engine::Rigidbody>()->angularVelocity(), Vector3(0, 0, 0));
    }
}

TEST_F(BulletTest, WhatRisesOutOfSightIsSwitchedOffWithItsBalloons) {
    struct Case {
        const char* name;
        // A function and not a pointer, so that each object is looked up or created only when its
        // case runs.
        std::function<GameObject*()> hitPart; // the part the bullet touches
    };
    const std::vector<Case> cases = {
        {"an enemy",
         [&] {
             Send::SendMsg<SendType::FindEnemy>({Target()}); // announced: free to rise
             return Target();
         }},
        {"a prop",
         [] {
             GameObject* crate = GameObject::Create("Crate");
             crate->SetTag("Decorate");
             crate->transform()->SetPosition({1.5f, 0.5f, 5});
             crate->AddComponent<engine::BoxCollider>();
             crate->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
             return crate;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* part = c.hitPart();
        Hit(LiveBullet(), part);
        // Taken right after the hit, because the field holds the balloon made last.
        GameObject* balloon = Bullets().balloon->gameObject();
        FlyProxy* lift = part->GetComponent<FlyProxy>();
        ASSERT_NE(lift, nullptr);
        // At the normal 0.8 the 120 frames below would lift the part by about 1.6 units. At 30 it
        // rises half a unit a frame and leaves the view well within the limit.
        lift->upSpeed = 30;
        StepFrames(2);
        EXPECT_TRUE(part->activeInHierarchy()) << "still in sight";
        for (int i = 0; i < 120 && part->activeInHierarchy(); ++i)
            StepFrames(1);
        EXPECT_FALSE(part->activeInHierarchy()) << "risen out of the top of the view";
        EXPECT_GT(part->transform()->position().y, 5.0f);
        // The balloon may go off one frame later than its part, so it is checked only after
        // another step.
        StepFrames(1);
        EXPECT_FALSE(balloon->activeInHierarchy()) << "its balloon goes with it";
    }
}

} // namespace
// The counts of lifted objects go with the objects: a level's entry is gone once the level
// is replaced and something else is lifted (one entry per lifted object once stayed for
// the whole process).
TEST_F(BulletTest, CountsOfLiftedObjectsDoNotOutliveThem) {
    // Fires one aimed shot and waits until the enemy has an entry. It returns a Ref because the
    // enemy is destroyed with its level, and a Ref can still be asked whether its object lives.
    auto shootTarget = [&] {
        GameObject* root = Target();
        Send::SendMsg<SendType::FindEnemy>({root});
        const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(root->transform()->position() + Vector3(0, 0.9f, 0));
        Hold(screen.x, screen.y);
        StepFrames(1);
        Release();
        for (int i = 0; i < 60 && Bullets().balloonDic.count(Ref<GameObject>(root)) == 0; ++i)
            StepFrames(1);
        return Ref<GameObject>(root);
    };
    // The total is not reset by a level load and may already hold balloons from elsewhere, so its
    // starting value is taken out after the first shot, which leaves 1.
    const int64_t before = Bullets().balloonsAttached;
    const Ref<GameObject> first = shootTarget();
    ASSERT_EQ(Bullets().balloonDic.size(), 1u);
    Bullets().balloonsAttached -= before;
    for (int level = 0; level < 3; ++level) {
        Begin(); // the level again: the scene and everything lifted in it are replaced
        const Ref<GameObject> next = shootTarget();
        // The first enemy must really be gone, otherwise a single entry would not show that its
        // count was dropped.
        ASSERT_FALSE(first.Get());
        // Checked after the new hit and not after the load, since the old entry has to be gone
        // only once something else is lifted.
        EXPECT_EQ(Bullets().balloonDic.size(), 1u);
        EXPECT_EQ(Bullets().balloonDic.count(next), 1u);
        // Level 0 is the second balloon, so the total runs 2, 3, 4 while the dictionary stays at
        // one entry.
        EXPECT_EQ(Bullets().balloonsAttached, level + 2) << "the running total (the level reward's count) keeps every balloon";
    }
}

} // namespace game
