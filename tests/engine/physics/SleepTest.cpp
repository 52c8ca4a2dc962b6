/*
 * Checks when a resting body falls asleep, what wakes it, and that sleep does not disturb
 * contacts, triggers or joints. The tests drop a crate, let it settle for 1.5 s and assert that it
 * sleeps before disturbing it, since a wake-up proves nothing on a body that was still awake.
 * Contact and trigger messages are collected by recorder components and read through TakeEvents.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/FixedJoint.h"

#include <functional>

using namespace physicstest;

namespace {

class SleepTest : public PhysicsFixture {
public:
    // A 1 m crate dropped from just above the ground; asleep after a second of rest.
    Rigidbody* RestingCrate(const Vector3& at = {0, 0.55f, 0}) {
        GameObject* g = At("Crate", at);
        AddBox(g, {1, 1, 1});
        g->AddComponent<EventRecorder>("crate");
        Rigidbody* rb = AddBody(g);
        StepSeconds(1.5f);
        return rb;
    }
    static float Y(const Rigidbody* rb) { return rb->transform()->position().y; }
};

struct WakeCase {
    const char* name;
    // Does something to the sleeping crate's world; says where the crate must end up below.
    std::function<void(SleepTest&, Rigidbody& crate, GameObject& ground)> act;
    // A value of 100 stands for no limit: the loop then checks only that the crate has moved.
    float maxY; // the crate's height after 1 s must be below this
};

} // namespace

TEST_F(SleepTest, ABodyAtRestFallsAsleepAndStaysWhereItLies) {
    Ground();
    Rigidbody* crate = RestingCrate();
    EXPECT_TRUE(crate->IsSleeping());
    const Vector3 at = crate->transform()->position();
    EXPECT_NEAR(at.y, 0.5f, 0.02f);
    StepSeconds(2);
    // Exact equality holds because a sleeping body is not integrated, so not even solver jitter
    // may show.
    EXPECT_EQ(crate->transform()->position(), at);
    EXPECT_EQ(crate->velocity(), Vector3(0));
    // Kinematic bodies follow their transforms and never sleep.
    GameObject* k = At("Mover", {5, 3, 0});
    AddBox(k, {1, 1, 1});
    AddBody(k)->SetIsKinematic(true);
    StepSeconds(1.5f);
    EXPECT_FALSE(k->GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(SleepTest, ASleepingBodyWakesWhenItsWorldChanges) {
    // In the lifted case the crate drops 3.5 back to the ground, which takes about 0.85 s under
    // 9.81, so it is down again within the second allowed.
    std::vector<WakeCase> cases = {
        {"the ground moved away by code",
         [](SleepTest&, Rigidbody&, GameObject& ground) { ground.transform()->SetPosition({0, -5, 0}); }, -1},
        {"the ground destroyed",
         [](SleepTest&, Rigidbody&, GameObject& ground) { Object::DestroyImmediate(&ground); }, -1},
        {"the ground's collider disabled",
         [](SleepTest&, Rigidbody&, GameObject& ground) { ground.GetComponent<BoxCollider>()->SetEnabled(false); },
         -1},
        {"its velocity set",
         [](SleepTest&, Rigidbody& crate, GameObject&) { crate.SetVelocity({0, 6, 0}); }, 100},
        {"an impulse added",
         [](SleepTest&, Rigidbody& crate, GameObject&) { crate.AddForce({0, 6, 0}, ForceMode::Impulse); }, 100},
        {"lifted by code",
         [](SleepTest&, Rigidbody& crate, GameObject&) { crate.transform()->SetPosition({0, 4, 0}); }, 0.6f},
        {"a ball dropped on it knocks it along",
         [](SleepTest&, Rigidbody&, GameObject&) {
             // The ball starts above the crate's left edge and covers about 0.7 both across and
             // down before touching, so it strikes the top near x = 0.25 while moving right.
             GameObject* ball = At("Ball", {-0.45f, 2, 0});
             AddSphere(ball, 0.3f);
             AddBody(ball, 20)->SetVelocity({6, -6, 0});
         },
         100},
    };
    for (const WakeCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* ground = Ground();
        Rigidbody* crate = RestingCrate();
        ASSERT_TRUE(crate->IsSleeping());
        const Vector3 before = crate->transform()->position();
        c.act(*this, *crate, *ground);
        StepSeconds(1);
        if (c.maxY < 100) {
            EXPECT_LT(Y(crate), c.maxY);
        }
        EXPECT_NE(crate->transform()->position(), before) << "the crate never woke";
        // The objects are gathered first and destroyed afterwards, so the registry does not change
        // while it is walked. Going through the registry also avoids the ground pointer, which one
        // case has already destroyed, and picks up the ball another case adds.
        std::vector<GameObject*> all;
        rt().objects.ForEachObject([&](GameObject* g) {
            if (!g->transform()->parent()) all.push_back(g);
        });
        for (GameObject* g : all)
            Object::DestroyImmediate(g);
    }
}

TEST_F(SleepTest, ASleepingBodyKeepsItsContactsAndTriggerWithoutNewEvents) {
    Ground();
    GameObject* zone = At("Zone", {0, 1.6f, 0});
    // The zone spans y from 0.2 to 3.0, clear of the ground, and holds the crate from the start.
    // That is why the trigger events come before the landing.
    AddBox(zone, {3, 2.8f, 3}, true);
    zone->AddComponent<EventRecorder>("zone");
    Rigidbody* crate = RestingCrate();
    ASSERT_TRUE(crate->IsSleeping());
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"zone TriggerEnter Crate", "crate TriggerEnter Zone",
                                                      "crate CollisionEnter Ground"}));
    StepSeconds(2);
    EXPECT_TRUE(TakeEvents().empty()) << "sleeping must not end a touch";
    // Woken and thrown out, it leaves both exactly once.
    crate->SetVelocity({0, 12, 0});
    // At 12 m/s the crate rises nearly 5 in this time, so its underside clears the zone's top at
    // 3.0 and it is still climbing. It cannot fall back in and add a second enter.
    StepSeconds(0.5f);
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"crate CollisionExit Ground", "zone TriggerExit Crate",
                                                      "crate TriggerExit Zone"}));
}

TEST_F(SleepTest, JointedBodiesSleepAndWakeTogether) {
    Ground();
    GameObject* a = At("A", {0, 0.55f, 0});
    AddBox(a, {1, 1, 1});
    Rigidbody* ra = AddBody(a);
    GameObject* b = At("B", {1.2f, 0.55f, 0});
    AddBox(b, {1, 1, 1});
    Rigidbody* rbB = AddBody(b);
    // The boxes are 1 wide and 1.2 apart, so they never touch at rest, and only the joint can pass
    // the wake-up from A to B.
    b->AddComponent<FixedJoint>()->SetConnectedBody(ra);
    StepSeconds(1.5f);
    ASSERT_TRUE(ra->IsSleeping());
    ASSERT_TRUE(rbB->IsSleeping());
    ra->SetVelocity({0, 5, 0});
    StepFrames(10);
    EXPECT_FALSE(rbB->IsSleeping());
    EXPECT_GT(Y(rbB), 0.6f) << "the joined body is pulled up with the other";
}
