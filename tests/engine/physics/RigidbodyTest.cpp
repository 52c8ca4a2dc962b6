/*
 * Steps small scenes and checks how rigid bodies move: falling and landing, force modes,
 * constraints, layers, and the ways a transform and its body drive each other. A test builds
 * objects with the fixture's helpers, steps frames or seconds, then reads poses and velocities
 * back from the components. Exact comparisons are used where a body must not move at all,
 * tolerances where the solver settles it. Looped cases destroy their objects at the end, because
 * the next case builds at the same spot.
 */
#include "PhysicsTestSupport.h"

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

#include <functional>

using namespace physicstest;

namespace {

class RigidbodyTest : public PhysicsFixture {};

struct FallCase {
    const char* name;
    std::function<Rigidbody*()> make; // a body starting at y = 3 above the ground
    float restY;                      // where its transform comes to rest
};

} // namespace

// The resting height is that of the transform, not of the collider's centre, so it depends on
// where the shape sits relative to its object. The ground's top is at y = 0.
TEST_F(RigidbodyTest, BodiesOfEveryShapeFallAndLandOnTheGround) {
    std::vector<FallCase> cases = {
        {"sphere r 0.5",
         [] {
             GameObject* g = At("s", {0, 3, 0});
             AddSphere(g, 0.5f);
             return AddBody(g);
         },
         0.5f},
        {"box 1x2x1",
         [] {
             GameObject* g = At("b", {0, 3, 0});
             AddBox(g, {1, 2, 1});
             return AddBody(g);
         },
         1.0f},
        {"capsule lying along X",
         [] {
             GameObject* g = At("c", {0, 3, 0});
             auto* c = g->AddComponent<CapsuleCollider>();
             c->SetRadius(0.3f);
             c->SetHeight(2);
             // Lying on its side, the capsule rests on its radius, so the height of 2 plays no
             // part in the 0.3.
             c->SetDirection(0);
             return AddBody(g);
         },
         0.3f},
        {"sphere with its centre offset upward",
         [] {
             GameObject* g = At("o", {0, 3, 0});
             // The sphere's centre is 1 above the transform and comes to rest at 0.5, which leaves
             // the transform at -0.5, below the ground's top.
             AddSphere(g, 0.5f)->SetCenter({0, 1, 0});
             return AddBody(g);
         },
         -0.5f},
        {"compound: a box on the body and a sphere on a child below it",
         [] {
             GameObject* g = At("k", {0, 3, 0});
             AddBox(g, {1, 1, 1});
             GameObject* foot = At("foot", {0, 2, 0});
             // The foot keeps its world height of 2, one below the body. Its centre rests at 0.25,
             // so the body stops at 1.25 with the box's underside at 0.75, clear of the ground.
             foot->transform()->SetParent(g->transform());
             AddSphere(foot, 0.25f);
             return AddBody(g);
         },
         1.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* ground = Ground();
        Rigidbody* rb = c.make();
        // Under a gravity of 9.81 half a second of free fall covers about 1.2, taking the body
        // from 3 to about 1.8, so the check below catches it in flight.
        StepSeconds(0.5f);
        EXPECT_LT(rb->transform()->position().y, 2.0f) << "it falls";
        StepSeconds(2.5f);
        EXPECT_NEAR(rb->transform()->position().y, c.restY, 0.05f) << "it lands and rests";
        EXPECT_NEAR(glm::length(rb->velocity()), 0, 0.05f);
        Object::DestroyImmediate(rb->gameObject());
        Object::DestroyImmediate(ground);
    }
}

TEST_F(RigidbodyTest, GravityOffAndKinematicBodiesStayWhereTheyAre) {
    GameObject* floating = At("floating", {0, 3, 0});
    AddSphere(floating, 0.5f);
    AddBody(floating, 1, false);
    GameObject* kinematic = At("kinematic", {3, 3, 0});
    AddSphere(kinematic, 0.5f);
    AddBody(kinematic)->SetIsKinematic(true);
    StepSeconds(1);
    EXPECT_EQ(floating->transform()->position(), Vector3(0, 3, 0));
    EXPECT_EQ(kinematic->transform()->position(), Vector3(3, 3, 0));
    // The same body is switched over after a second of being held, so the change has to reach a
    // body that is already simulated.
    kinematic->GetComponent<Rigidbody>()->SetIsKinematic(false);
    StepSeconds(0.5f);
    EXPECT_LT(kinematic->transform()->position().y, 2.0f) << "made dynamic, it falls";
}

TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirOwnRule) {
    // Mass 2, no gravity, (10, 0, 0) applied once, then one step of 1/60 s.
    const float dt = 1.0f / 60.0f;
    // An impulse is divided by the mass, 10 / 2 = 5, and a velocity change ignores it. Force and
    // Acceleration leave the velocity alone until the step integrates them: 10 / 2 / 60 is about
    // 0.083 and 10 / 60 about 0.167.
    struct Case {
        ForceMode mode;
        float atOnce;    // velocity right after the call
        float afterStep; // after one step
    } cases[] = {
        {ForceMode::Impulse, 5, 5},
        {ForceMode::VelocityChange, 10, 10},
        {ForceMode::Force, 0, 10 / 2.0f * dt},
        {ForceMode::Acceleration, 0, 10 * dt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        GameObject* g = At("b", {0, 5, 0});
        AddSphere(g, 0.5f);
        Rigidbody* rb = AddBody(g, 2, false);
        StepFrames(1);
        rb->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(rb->velocity().x, c.atOnce, 1e-4f);
        StepFrames(1);
        EXPECT_NEAR(rb->velocity().x, c.afterStep, 1e-4f);
        // A force that was not cleared after its step would double the reading here, from 0.083 to
        // 0.167 in the Force case.
        StepFrames(1);
        EXPECT_NEAR(rb->velocity().x, c.afterStep, 1e-4f) << "a force acts for one step only";
        Object::DestroyImmediate(g);
    }
}

TEST_F(RigidbodyTest, FrozenAxesDoNotMove) {
    using C = RigidbodyConstraints;
    struct Case {
        const char* name;
        RigidbodyConstraints constraints;
        glm::bvec3 positionFrozen;
        glm::bvec3 rotationFrozen;
    } cases[] = {
        {"FreezePositionX", C::FreezePositionX, {true, false, false}, {false, false, false}},
        {"FreezePositionY", C::FreezePositionY, {false, true, false}, {false, false, false}},
        {"FreezePositionZ | FreezeRotationY",
         C::FreezePositionZ | C::FreezeRotationY,
         {false, false, true},
         {false, true, false}},
        {"FreezeRotation", C::FreezeRotation, {false, false, false}, {true, true, true}},
        {"FreezeAll", C::FreezeAll, {true, true, true}, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = At("b", {0, 5, 0});
        AddBox(g, {1, 1, 1});
        Rigidbody* rb = AddBody(g);
        rb->SetConstraints(c.constraints);
        StepFrames(1);
        // Motion is fed in both as a set velocity and as an impulse, for movement and for turning,
        // so a frozen axis has to hold against either route. The upward part also has to outrun
        // gravity for the free Y axis to end more than 0.1 away.
        rb->SetVelocity({3, 3, 3});
        rb->AddForce({2, 2, 2}, ForceMode::Impulse);
        rb->SetAngularVelocity({2, 2, 2});
        rb->AddTorque({1, 1, 1}, ForceMode::Impulse);
        StepSeconds(0.5f);
        Vector3 p = g->transform()->position() - Vector3(0, 5, 0);
        Vector3 w = rb->angularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            // A frozen axis must read exactly zero, since even a small drift would add up over
            // time. Free rotation axes are not checked.
            if (c.positionFrozen[axis]) {
                EXPECT_EQ(p[axis], 0.0f) << "position axis " << axis;
            } else {
                EXPECT_GT(std::abs(p[axis]), 0.1f) << "position axis " << axis;
            }
            if (c.rotationFrozen[axis]) {
                EXPECT_EQ(w[axis], 0.0f) << "rotation axis " << axis;
            }
        }
        // The orientation is compared only when all three axes are frozen, because with one axis
        // free the body may turn.
        if (c.rotationFrozen == glm::bvec3(true)) {
            EXPECT_LT(glm::angle(g->transform()->rotation()), 1e-5f) << "no turn at all";
        }
        Object::DestroyImmediate(g);
    }
}

TEST_F(RigidbodyTest, FreeingConstraintsLetsAHeldBodyFall) {
    GameObject* deck = At("deck", {0, 3, 0});
    AddBox(deck, {4, 0.2f, 2});
    Rigidbody* rb = AddBody(deck, 5);
    rb->SetConstraints(RigidbodyConstraints::FreezeAll);
    StepSeconds(1);
    EXPECT_EQ(deck->transform()->position(), Vector3(0, 3, 0));
    // Nothing else touches the deck after a second of standing still, so lifting the constraints
    // alone has to set it moving.
    rb->SetConstraints(RigidbodyConstraints::None);
    StepSeconds(0.5f);
    EXPECT_LT(deck->transform()->position().y, 2.0f);
}

TEST_F(RigidbodyTest, SettingAVelocityMovesABodyThatHasLongBeenAtRest) {
    Ground();
    GameObject* g = At("ball", {0, 0.5f, 0});
    AddSphere(g, 0.5f);
    Rigidbody* rb = AddBody(g);
    StepSeconds(5);
    rb->SetVelocity({0, 4, 0});
    // Ten frames of 1/60 s at 4 m/s rise about 0.67, and gravity takes back about 0.15, so the
    // ball passes 1.0 only if it starts moving at once.
    StepFrames(10);
    EXPECT_GT(g->transform()->position().y, 1.0f);
}

TEST_F(RigidbodyTest, CodeThatMovesATransformMovesItsColliderBeforeTheNextStep) {
    // A static platform moved under a falling ball; a kinematic paddle swept into a ball;
    // a dynamic body teleported keeps falling from its new place.
    GameObject* platform = At("platform", {50, -0.5f, 0});
    AddBox(platform, {4, 1, 4});
    GameObject* ball = At("ball", {0, 2, 0});
    AddSphere(ball, 0.5f);
    AddBody(ball);
    // This step takes in the platform at x = 50, far from the ball, so the move that follows has
    // to reach a collider the world already holds.
    StepFrames(1);
    platform->transform()->SetPosition({0, -0.5f, 0});
    StepSeconds(2);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f) << "the ball lands on the moved platform";

    GameObject* paddle = At("paddle", {-3, 0.5f, 0});
    AddBox(paddle, {0.5f, 1, 2});
    AddBody(paddle)->SetIsKinematic(true);
    for (int i = 0; i < 60; ++i) {
        // The paddle advances 0.05 a frame, a tenth of its thickness, and so meets the ball
        // instead of jumping past it. It ends at x = 0 with its front face at 0.25, which puts the
        // ball of radius 0.5 at about 0.75.
        paddle->transform()->SetPosition({-3 + 3.0f * (i + 1) / 60.0f, 0.5f, 0});
        StepFrames(1);
    }
    EXPECT_GT(ball->transform()->position().x, 0.5f) << "the kinematic paddle pushed the ball";

    ball->transform()->SetPosition({10, 5, 10});
    StepFrames(1);
    // The tolerance leaves room for speed left over from the push: 3 m/s for one frame is 0.05.
    EXPECT_NEAR(ball->transform()->position().x, 10, 0.1f);
    EXPECT_LT(ball->transform()->position().y, 5.0f);
}

TEST_F(RigidbodyTest, LayersThatDoNotCollideLetBodiesPass) {
    rt().settings.SetLayersCollide(7, 8, false);
    GameObject* floor = Ground();
    floor->SetLayer(8);
    GameObject* enemy = At("enemy", {0, 1, 0});
    enemy->SetLayer(7);
    AddSphere(enemy, 0.5f);
    AddBody(enemy);
    // The second ball keeps the default layer and shows that the floor is still solid for other
    // pairs.
    GameObject* other = At("other", {3, 1, 0});
    AddSphere(other, 0.5f);
    AddBody(other);
    StepSeconds(1.5f);
    EXPECT_LT(enemy->transform()->position().y, -2.0f) << "layer 7 falls through layer 8";
    EXPECT_NEAR(other->transform()->position().y, 0.5f, 0.05f) << "layer 0 lands";
}

TEST_F(RigidbodyTest, ChildBodiesWriteTheirPosesAfterTheirParents) {
    // A ragdoll-like hierarchy: a body below another body keeps its own world pose.
    GameObject* root = At("root", {0, 1, 0});
    AddBox(root, {1, 1, 1});
    AddBody(root, 1, false)->SetVelocity({1, 0, 0});
    GameObject* part = At("part", {0, 3, 0});
    part->transform()->SetParent(root->transform());
    AddSphere(part, 0.25f);
    AddBody(part, 1, false)->SetVelocity({0, 0, 2});
    StepSeconds(1);
    // The root travels along x and the part along z. If the part were carried by its parent, its x
    // would read 1 instead of 0.
    EXPECT_NEAR(root->transform()->position().x, 1, 0.02f);
    EXPECT_NEAR(part->transform()->position().x, 0, 0.02f);
    EXPECT_NEAR(part->transform()->position().z, 2, 0.02f);
    EXPECT_NEAR(part->transform()->position().y, 3, 0.02f);
}

TEST_F(RigidbodyTest, ACollidersBodyFollowsItsPlaceInTheHierarchy) {
    // A static box put under a falling body becomes part of it: the body lands on it.
    Ground();
    GameObject* body = At("body", {0, 3, 0});
    AddSphere(body, 0.25f);
    AddBody(body);
    GameObject* foot = At("foot", {10, 0.5f, 0});
    AddBox(foot, {1, 1, 1});
    StepFrames(1);
    foot->transform()->SetParent(body->transform(), false);
    foot->transform()->SetLocalPosition({0, -1, 0});
    // The new owner is asked for before any step, so it must follow from the hierarchy as it
    // stands now.
    EXPECT_EQ(foot->GetComponent<BoxCollider>()->attachedRigidbody(), body->GetComponent<Rigidbody>());
    StepSeconds(2);
    // The box's centre rests at 0.5 with the body one above it, hence 1.5. Without the box the
    // sphere comes down to its own radius, 0.25.
    EXPECT_NEAR(body->transform()->position().y, 1.5f, 0.05f) << "resting on the box below it";
    // Taken out again, the box stays where it is put and the body falls past it.
    foot->transform()->SetParent(nullptr);
    foot->transform()->SetPosition({10, 0.5f, 0});
    StepSeconds(1);
    EXPECT_NEAR(body->transform()->position().y, 0.25f, 0.05f);
    EXPECT_EQ(foot->transform()->position(), Vector3(10, 0.5f, 0));
}
