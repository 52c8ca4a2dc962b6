/*
 * Steps small physics scenes and compares the journal of trigger and collision events with the
 * exact lines expected, in order. Recorder components on the objects append to one journal shared
 * by all tests, and TakeEvents copies and empties it, so a check covers what happened since the
 * last take or clear. The trigger cases run from a table inside a single test, which is why the
 * scene is torn down after each. The collision tests also read the Collision objects kept by the
 * recorders, to compare how the two sides describe one contact.
 */
#include "PhysicsTestSupport.h"

#include <functional>

using namespace physicstest;
using Lines = std::vector<std::string>;

namespace {

// Recorder labels are lower case and object names upper case, so in "zone TriggerEnter Ball" the
// first word is the receiver and the last is the other object.
class ContactEventsTest : public PhysicsFixture {
public:
    // A static trigger volume 2 x 2 x 2 at the origin.
    GameObject* Zone() {
        GameObject* z = At("Zone", {0, 0, 0});
        // The box spans -1 to 1 on each axis, so a ball of radius 0.25 coming along z first
        // touches it with its centre at z = -1.25 and leaves it at z = 1.25.
        AddBox(z, {2, 2, 2}, true);
        z->AddComponent<EventRecorder>("zone");
        return z;
    }
    // A small body without gravity.
    GameObject* Ball(const Vector3& at, const Vector3& velocity = Vector3(0)) {
        GameObject* b = At("Ball", at);
        AddSphere(b, 0.25f);
        // With gravity off, a ball given no velocity stays inside the zone for as long as a case
        // steps.
        AddBody(b, 1, false)->SetVelocity(velocity);
        b->AddComponent<EventRecorder>("ball");
        return b;
    }
};

struct TriggerCase {
    const char* name;
    std::function<void(ContactEventsTest&)> act;
    Lines expected;
};

// The lists are compared in order, so this also fixes who hears first: the zone, then the ball.
const Lines kBothEnter = {"zone TriggerEnter Ball", "ball TriggerEnter Zone"};

// Takes the first list by value, so appending to it leaves kBothEnter unchanged for the other
// cases.
Lines Then(Lines a, const Lines& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST_F(ContactEventsTest, TriggerPairsEnterOnceAndExitOnce) {
    std::vector<TriggerCase> cases = {
        {"a body passing through the volume",
         [](ContactEventsTest& t) {
             t.Zone();
             // Undamped, the ball touches the zone after 1.75 / 3 = 0.58 seconds and leaves it
             // after 4.25 / 3 = 1.42, so three seconds hold both events.
             t.Ball({0, 0, -3}, {0, 0, 3});
             t.StepSeconds(3);
         },
         Then(kBothEnter, {"zone TriggerExit Ball", "ball TriggerExit Zone"})},
        {"a body staying inside for many steps",
         [](ContactEventsTest& t) {
             t.Zone();
             t.Ball({0, 0, 0});
             t.StepSeconds(2);
         },
         kBothEnter},
        {"a body deactivated inside: the volume gets its exit at once, and a new enter on return",
         [](ContactEventsTest& t) {
             t.Zone();
             GameObject* b = t.Ball({0, 0, 0});
             t.StepFrames(5);
             b->SetActive(false);
             // The marker splits the journal: a line before it was written inside SetActive
             // itself, a line after it needed later steps. The ball's own exit is missing from the
             // expected lines because its object is already inactive.
             Events().push_back("--");
             t.StepSeconds(1);
             b->SetActive(true);
             t.StepFrames(2);
         },
         Then(Then(kBothEnter, {"zone TriggerExit Ball", "--"}), kBothEnter)},
        {"a body destroyed inside at the end of the frame",
         [](ContactEventsTest& t) {
             t.Zone();
             GameObject* b = t.Ball({0, 0, 0});
             t.StepFrames(5);
             Object::Destroy(b);
             // Here the marker comes before the exit, since Destroy leaves the ball in place until
             // the frame ends and the zone hears of it only during the stepping below.
             Events().push_back("--");
             t.StepSeconds(1);
         },
         Then(kBothEnter, {"--", "zone TriggerExit Ball"})},
        {"a body destroyed inside at once",
         [](ContactEventsTest& t) {
             t.Zone();
             GameObject* b = t.Ball({0, 0, 0});
             t.StepFrames(5);
             Object::DestroyImmediate(b);
             // Stepping on after the immediate exit shows that no second one follows.
             t.StepSeconds(1);
         },
         Then(kBothEnter, {"zone TriggerExit Ball"})},
        {"the volume and the body destroyed together as one tree: the one still enabled hears the exit",
         [](ContactEventsTest& t) {
             GameObject* level = At("Level", {0, 0, 0});
             t.Zone()->transform()->SetParent(level->transform());
             t.Ball({0, 0, 0})->transform()->SetParent(level->transform());
             t.StepFrames(5);
             Object::DestroyImmediate(level);
             t.StepFrames(2);
         },
         Then(kBothEnter, {"ball TriggerExit Zone"})},
        {"the volume's collider disabled while the body is inside",
         [](ContactEventsTest& t) {
             GameObject* z = t.Zone();
             t.Ball({0, 0, 0});
             t.StepFrames(5);
             // Only the collider is disabled; the zone's object and recorder stay active. Still
             // just the ball gets an exit: the side whose collider went away is not told.
             z->GetComponent<BoxCollider>()->SetEnabled(false);
             t.StepSeconds(1);
         },
         Then(kBothEnter, {"ball TriggerExit Zone"})},
        {"a collider on a child of the body: the body's object hears too",
         [](ContactEventsTest& t) {
             t.Zone();
             GameObject* body = At("Body", {0, 0, -3});
             AddBody(body, 1, false)->SetVelocity({0, 0, 3});
             body->AddComponent<EventRecorder>("body");
             GameObject* skin = At("Skin", {0, 0, -3});
             skin->transform()->SetParent(body->transform());
             AddSphere(skin, 0.25f);
             skin->AddComponent<EventRecorder>("skin");
             // One second brings the body from z = -3 to about 0, past the first touch and short
             // of the exit. The zone's line names Skin, the owner of the collider, not Body.
             t.StepSeconds(1);
         },
         {"zone TriggerEnter Skin", "skin TriggerEnter Zone", "body TriggerEnter Zone"}},
        {"a static collider moved in and out by code",
         [](ContactEventsTest& t) {
             t.Zone();
             GameObject* crate = At("Crate", {5, 0, 0});
             AddBox(crate, {1, 1, 1});
             t.StepFrames(2);
             // At x = 0.5 the crate spans 0 to 1, inside the zone; at x = 5 it spans 4.5 to 5.5,
             // clear of it. Neither object has a Rigidbody, so the overlap must be found from the
             // moved transform alone. The crate has no recorder, hence only the zone's lines.
             crate->transform()->SetPosition({0.5f, 0, 0});
             t.StepFrames(2);
             crate->transform()->SetPosition({5, 0, 0});
             t.StepFrames(2);
         },
         {"zone TriggerEnter Crate", "zone TriggerExit Crate"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Events().clear();
        c.act(*this);
        // A non-fatal check, so a failing case still reaches the clean-up below and the next one
        // starts with an empty scene.
        EXPECT_EQ(TakeEvents(), c.expected);
        // The roots are gathered first and destroyed afterwards, so the set of objects does not
        // change while ForEachObject walks it. Children go with their roots.
        std::vector<GameObject*> all;
        rt().objects.ForEachObject([&](GameObject* g) {
            if (!g->transform()->parent()) all.push_back(g);
        });
        for (GameObject* g : all)
            Object::DestroyImmediate(g);
        // Destroying objects that still overlap writes exit lines of its own, which belong to no
        // case.
        Events().clear();
    }
}

TEST_F(ContactEventsTest, CollisionContactsNameOwnAndOtherCollidersFromEachSide) {
    GameObject* ground = Ground();
    auto* groundRec = ground->AddComponent<EventRecorder>("ground");
    GameObject* ball = At("Ball", {0, 2, 0});
    SphereCollider* ballCollider = AddSphere(ball, 0.5f);
    Rigidbody* ballBody = AddBody(ball);
    auto* ballRec = ball->AddComponent<EventRecorder>("ball");
    StepSeconds(2);

    EXPECT_EQ(TakeEvents(), (Lines{"ground CollisionEnter Ball", "ball CollisionEnter Ground"}))
        << "one enter per side, however long the ball rests";
    // The recorder stores enters only, so a resting contact must leave one entry; the check is
    // fatal because the next line indexes the list.
    ASSERT_EQ(ballRec->collisions.size(), 1u);
    const Collision& seenByBall = ballRec->collisions[0];
    EXPECT_EQ(seenByBall.collider.Get(), ground->GetComponent<BoxCollider>());
    EXPECT_EQ(seenByBall.gameObject.Get(), ground);
    EXPECT_FALSE(seenByBall.rigidbody) << "the ground has no body";
    ASSERT_GT(seenByBall.contactCount(), 0);
    EXPECT_EQ(seenByBall.GetContact(0).thisCollider.Get(), ballCollider);
    EXPECT_EQ(seenByBall.GetContact(0).otherCollider.Get(), ground->GetComponent<BoxCollider>());
    EXPECT_NEAR(seenByBall.GetContact(0).normal.y, 1, 1e-3f) << "from the ground toward the ball";
    EXPECT_NEAR(seenByBall.GetContact(0).point.y, 0, 0.05f);
    // The velocity is the other side's minus the receiver's. The ball drops 1.5 units before it
    // touches, so under a gravity near 9.8 it lands at about 5.4 units per second, and 0 - (-5.4)
    // is positive.
    EXPECT_GT(seenByBall.relativeVelocity.y, 4) << "the ground comes at the falling ball";

    // The same contact seen from the ground: own and other collider swap places, the normal
    // changes sign, and this time there is a rigidbody to report.
    ASSERT_EQ(groundRec->collisions.size(), 1u);
    const Collision& seenByGround = groundRec->collisions[0];
    EXPECT_EQ(seenByGround.collider.Get(), ballCollider);
    EXPECT_EQ(seenByGround.rigidbody.Get(), ballBody);
    EXPECT_EQ(seenByGround.gameObject.Get(), ball);
    ASSERT_GT(seenByGround.contactCount(), 0);
    EXPECT_EQ(seenByGround.GetContact(0).thisCollider.Get(), ground->GetComponent<BoxCollider>());
    EXPECT_EQ(seenByGround.GetContact(0).otherCollider.Get(), ballCollider);
    EXPECT_NEAR(seenByGround.GetContact(0).normal.y, -1, 1e-3f);

    ballBody->SetVelocity({0, 6, 0});
    StepFrames(10);
    EXPECT_EQ(TakeEvents(), (Lines{"ground CollisionExit Ball", "ball CollisionExit Ground"}));
}

// One touch by a child collider is reported to three objects: the wall, the child that owns the
// collider, and the parent that carries the Rigidbody.
TEST_F(ContactEventsTest, APartOfACompoundBodyIsTheContactsOwnCollider) {
    GameObject* wall = At("Wall", {2.5f, 0, 0});
    AddBox(wall, {1, 4, 4});
    auto* wallRec = wall->AddComponent<EventRecorder>("wall");
    GameObject* body = At("Body", {0, 0, 0});
    AddBox(body, {1, 1, 1});
    Rigidbody* rb = AddBody(body, 1, false);
    auto* bodyRec = body->AddComponent<EventRecorder>("body");
    GameObject* hand = At("Hand", {1, 0, 0});
    hand->transform()->SetParent(body->transform());
    SphereCollider* handCollider = AddSphere(hand, 0.25f);
    hand->AddComponent<EventRecorder>("hand");
    // The hand's front is at x = 1.25 and the wall's face at 2, a gap of 0.75 covered in about
    // 0.38 seconds. The body's own box, with its front at 0.5, would need 0.75 seconds, so within
    // the half second only the hand can hit.
    rb->SetVelocity({2, 0, 0});
    StepSeconds(0.5f);

    Lines events = TakeEvents();
    // The minimum keeps resize from padding a shorter list with empty strings.
    events.resize(std::min<size_t>(events.size(), 3)); // it may bounce off later
    EXPECT_EQ(events,
              (Lines{"wall CollisionEnter Hand", "hand CollisionEnter Wall", "body CollisionEnter Wall"}));
    ASSERT_EQ(bodyRec->collisions.size(), 1u);
    ASSERT_GT(bodyRec->collisions[0].contactCount(), 0);
    EXPECT_EQ(bodyRec->collisions[0].GetContact(0).thisCollider.Get(), handCollider);
    ASSERT_EQ(wallRec->collisions.size(), 1u);
    EXPECT_EQ(wallRec->collisions[0].collider.Get(), handCollider);
    EXPECT_EQ(wallRec->collisions[0].gameObject.Get(), body) << "the other body is the body's object";
    EXPECT_EQ(wallRec->collisions[0].rigidbody.Get(), rb);
    // The normal points from the other body toward the receiver, here from the hand to the wall at
    // larger x.
    EXPECT_NEAR(wallRec->collisions[0].GetContact(0).normal.x, 1, 1e-3f);
}

TEST_F(ContactEventsTest, SolidsWithoutADynamicBodyReportNoCollisions) {
    GameObject* block = At("Block", {0, 0, 0});
    AddBox(block, {1, 1, 1});
    block->AddComponent<EventRecorder>("block");
    GameObject* pusher = At("Pusher", {3, 0, 0});
    AddBox(pusher, {1, 1, 1});
    AddBody(pusher)->SetIsKinematic(true);
    pusher->AddComponent<EventRecorder>("pusher");
    GameObject* slab = At("Slab", {-3, 0, 0});
    AddBox(slab, {1, 1, 1});
    // One frame with the solids apart, so that the overlap comes from a move and not from the
    // starting layout.
    StepFrames(1);
    // The pusher now spans x from 0 to 1 and the slab from -1 to 0, so each cuts half a unit into
    // the block, which spans -0.5 to 0.5.
    pusher->transform()->SetPosition({0.5f, 0, 0});
    slab->transform()->SetPosition({-0.5f, 0, 0});
    StepFrames(3);
    EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(ContactEventsTest, ExceptionsInAHandlerAreLoggedAndTheOtherHandlersStillRun) {
    struct Thrower : Behaviour {
        ENGINE_COMPONENT(Thrower)
    public:
        void OnTriggerEnter(Collider*) override { throw std::runtime_error("boom"); }
    };
    GameObject* z = Zone();
    // The thrower shares the zone with a recorder, and the ball's line is expected after the
    // zone's, so an exception that broke off delivery would cost the ball its event.
    z->AddComponent<Thrower>();
    Ball({0, 0, 0});
    StepFrames(2);
    EXPECT_EQ(TakeEvents(), kBothEnter);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Exception in OnTriggerEnter of Thrower on \"Zone\": boom"));
}
