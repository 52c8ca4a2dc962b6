// The battle benchmark's Bullet-alone side is a copy of the engine's own world, driven by a
// recording of what the engine changed between steps. These check that a copy and its
// replay do exactly what the source did, to the bit, on a small world built by hand.
#include "bench/support/StepRecording.h"
#include "bench/support/WorldCopy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using bench::BulletBaseline;
using bench::StepRecording;
using bench::WorldCopy;

// Passed with 0 as the maximum of substeps, this makes Bullet take exactly one step of this length
// per call, with no leftover time carried over, so equal numbers of calls mean equal numbers of
// steps.
constexpr btScalar kDt = btScalar(1) / 60;

/// A source world with what the battle holds: a static ground, a kinematic box, a trigger,
/// a frozen-spin capsule with a jointed limb (joined bodies apart), a compound, a ball
/// without gravity moving fast enough to be swept, and a damped box asleep on the ground.
struct Scene : BulletBaseline {
    btRigidBody* root = nullptr;
    btRigidBody* limb = nullptr;
    btRigidBody* ball = nullptr;
    btRigidBody* sleeper = nullptr;
    btRigidBody* kinematic = nullptr;

    // Bullet does not own the shapes it is given, so the scene holds them; the raw pointer stays
    // valid when the vector grows.
    btCollisionShape* Keep(std::unique_ptr<btCollisionShape> s) {
        shapes.push_back(std::move(s));
        return shapes.back().get();
    }
    btCollisionObject* Static(btCollisionShape* shape, const btVector3& at, int flags) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape);
        o->setCollisionFlags(flags);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setFriction(0.7f);
        world.addCollisionObject(o.get(), 1, -1);
        o->forceActivationState(ISLAND_SLEEPING);
        objects.push_back(std::move(o));
        return objects.back().get();
    }
    // A mass of 0 leaves the inertia zero and makes the body static for Bullet. The default turn
    // tilts the body 0.3 radians about a level diagonal.
    btRigidBody* Body(btCollisionShape* shape, const btVector3& at, btScalar mass, int group = 2, int mask = -1,
                      const btQuaternion& turn = btQuaternion(btVector3(1, 0, 1).normalized(), 0.3f)) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        // Made where it stands: Bullet takes a body's world inertia from its pose when it is
        // made and after each step, and the copy takes it from the pose it finds.
        info.m_startWorldTransform = btTransform(turn, at);
        auto b = std::make_unique<btRigidBody>(info);
        world.addRigidBody(b.get(), group, mask);
        b->setSleepingThresholds(0.1f, 0.1f);
        btRigidBody* raw = b.get();
        objects.push_back(std::move(b));
        return raw;
    }

    // The order of creation fixes the world indices: ground 0, trigger 1, kinematic 2, root 3,
    // limb 4, compound 5, ball 6, sleeper 7. The tests below use some of these numbers directly,
    // so a new object belongs at the end.
    Scene() {
        engine::detail::simulation::ConfigureWorld(world);
        // These are half extents: centred at y = -0.5, the box has its top face at y = 0.
        auto box = std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20));
        box->setMargin(0.02f);
        Static(Keep(std::move(box)), btVector3(0, -0.5f, 0), btCollisionObject::CF_STATIC_OBJECT);
        // The trigger spans y 0 to 2 around the origin, so root and limb start inside it.
        Static(Keep(std::make_unique<btBoxShape>(btVector3(1, 1, 1))), btVector3(0, 1, 0),
               btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        kinematic = Body(Keep(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f))), btVector3(3, 0.5f, 0), 0);
        kinematic->setCollisionFlags(kinematic->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Added with mass 0, the body was put to sleep by Bullet as a static one; this wakes it
        // and keeps it awake.
        kinematic->forceActivationState(DISABLE_DEACTIVATION);

        root = Body(Keep(std::make_unique<btCapsuleShape>(0.25f, 1.0f)), btVector3(0, 1, 0), 5);
        root->setAngularFactor(btVector3(0, 1, 0));
        root->setDamping(0.1f, 0.05f);
        limb = Body(Keep(std::make_unique<btCapsuleShapeZ>(0.1f, 0.4f)), btVector3(0, 1.6f, 0.3f), 1);
        // One world point is expressed in each body's own frame, so the two joint frames coincide
        // at the start and the joint begins without any error to correct.
        const btTransform at(btQuaternion::getIdentity(), btVector3(0, 1.5f, 0));
        auto cone = std::make_unique<btConeTwistConstraint>(*limb, *root, limb->getWorldTransform().inverse() * at,
                                                            root->getWorldTransform().inverse() * at);
        cone->setLimit(0.7f, 0.6f, 1.2f);
        AddJoint(std::move(cone));

        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0.3f, 0, 0)),
                                Keep(std::make_unique<btSphereShape>(0.2f)));
        // Given three numbers, btQuaternion takes yaw, pitch and roll, so this child is rolled by
        // 0.3 radians.
        compound->addChildShape(btTransform(btQuaternion(0, 0, 0.3f), btVector3(-0.3f, 0, 0)),
                                Keep(std::make_unique<btBoxShape>(btVector3(0.2f, 0.1f, 0.3f))));
        Body(Keep(std::move(compound)), btVector3(-2, 2, 0), 2)->setRestitution(0.4f);

        ball = Body(Keep(std::make_unique<btSphereShape>(0.08f)), btVector3(-1, 0.5f, -3), 0.05f, 4, 4 | 1);
        ball->setFlags(ball->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Adding the body to the world has already given it the world's gravity, so it is cleared
        // by hand; the flag keeps the world from setting it again.
        ball->setGravity(btVector3(0, 0, 0));
        ball->setLinearVelocity(btVector3(0, 0, 20));
        // At 20 units per second the ball moves about 0.33 per step, far above this threshold and
        // twice its own diameter, so Bullet sweeps it.
        ball->setCcdMotionThreshold(0.04f);
        ball->setCcdSweptSphereRadius(0.064f);

        // Half a height of 0.3 at y = 0.3, with no turn, lets the box lie flat on the ground.
        sleeper = Body(Keep(std::make_unique<btBoxShape>(btVector3(0.3f, 0.3f, 0.3f))), btVector3(2, 0.3f, 3), 1, 2, -1,
                       btQuaternion::getIdentity());
        sleeper->setFriction(0.2f);
        sleeper->setRollingFriction(0.05f);
        sleeper->forceActivationState(ISLAND_SLEEPING);
    }
};

/// Every object's pose and velocities, as bytes, in world order.
std::vector<btScalar> Poses(btDiscreteDynamicsWorld& w) {
    std::vector<btScalar> out;
    const btCollisionObjectArray& all = w.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        // The copy has no triggers, so they are left out here to make the lists of source and copy
        // line up.
        if (all[i]->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) continue;
        const btTransform& t = all[i]->getWorldTransform();
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                out.push_back(t.getBasis()[r][c]);
        for (int k = 0; k < 3; ++k)
            out.push_back(t.getOrigin()[k]);
        // A plain collision object has no velocities: it adds 13 numbers, a rigid body 19.
        if (const btRigidBody* b = btRigidBody::upcast(all[i]))
            for (int k = 0; k < 3; ++k) {
                out.push_back(b->getLinearVelocity()[k]);
                out.push_back(b->getAngularVelocity()[k]);
            }
        out.push_back(static_cast<btScalar>(all[i]->getActivationState()));
    }
    return out;
}

bool BitIdentical(const std::vector<btScalar>& a, const std::vector<btScalar>& b) {
    // The size test comes first so that memcmp cannot read past the shorter list. Comparing bytes
    // is stricter than ==, as 0.0 and -0.0 count as different.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(btScalar)) == 0;
}

TEST(WorldCopyTest, ACopyStepsBitForBitAsItsSourceWithoutItsTriggers) {
    Scene source;
    WorldCopy copy(source.world);
    ASSERT_EQ(copy.error(), "");
    EXPECT_EQ(copy.world.getNumCollisionObjects(), source.world.getNumCollisionObjects() - 1); // the trigger
    EXPECT_EQ(copy.world.getNumConstraints(), 1);
    EXPECT_EQ(copy.IndexOf(source.world.getCollisionObjectArray()[1]), -1);
    // The ball is object 6 in the source and moves down one place because the trigger before it is
    // not copied.
    EXPECT_EQ(copy.IndexOf(source.ball), 5);
    // This is 4 seconds of simulation; the unhindered ball covers 80 units from z = -3 and ends
    // near 77.
    for (int i = 0; i < 240; ++i) {
        source.world.stepSimulation(kDt, 0, kDt);
        copy.world.stepSimulation(kDt, 0, kDt);
    }
    EXPECT_TRUE(BitIdentical(Poses(source.world), Poses(copy.world)));
    // The run did something worth copying: the limb swung, the ball flew on, the box slept.
    EXPECT_GT(source.ball->getWorldTransform().getOrigin().z(), 50);
    EXPECT_EQ(source.sleeper->getActivationState(), ISLAND_SLEEPING);
    EXPECT_NE(source.limb->getWorldTransform().getOrigin().z(), btScalar(0.3f));
}

TEST(WorldCopyTest, KinematicSolidsMeetNoStaticOrKinematicSolidInTheCopy) {
    Scene source;
    WorldCopy copy(source.world);
    // IndexOf gives -1 for an object that was not copied, which the cast would turn into a huge
    // index; only solids are looked up this way here.
    btCollisionObject* kinematic = copy.objects[static_cast<size_t>(copy.IndexOf(source.kinematic))].get();
    btCollisionObject* ground = copy.objects[0].get();
    btCollisionObject* root = copy.objects[static_cast<size_t>(copy.IndexOf(source.root))].get();
    // checkCollideWith consults the objects' own exclusions, not the broadphase groups and masks.
    EXPECT_FALSE(kinematic->checkCollideWith(ground));
    EXPECT_TRUE(kinematic->checkCollideWith(root));
    EXPECT_TRUE(root->checkCollideWith(ground));
    // Joined bodies stay apart as in the source.
    btCollisionObject* limb = copy.objects[static_cast<size_t>(copy.IndexOf(source.limb))].get();
    EXPECT_FALSE(limb->checkCollideWith(root));
}

// What code does to a world between steps, as the engine and the game do it.
void Drive(Scene& s, int step) {
    if (step % 3 == 0) s.root->setLinearVelocity(btVector3(0, 0, -0.8f));
    if (step == 40) {
        // Waking comes first, since Bullet does not move a sleeping body and setting a velocity
        // does not wake it.
        s.sleeper->activate(true);
        s.sleeper->setAngularVelocity(btVector3(0, 4, 0));
    }
    if (step % 10 == 5) { // teleported, as a balloon put at the part it rides on
        btTransform t = s.limb->getWorldTransform();
        t.setOrigin(t.getOrigin() + btVector3(0, 0.01f, 0));
        s.limb->setWorldTransform(t);
        // setWorldTransform leaves the interpolation pose alone, so the teleport sets both.
        s.limb->setInterpolationWorldTransform(t);
    }
    if (step == 70) {
        btTransform t = s.kinematic->getWorldTransform();
        t.setOrigin(t.getOrigin() + btVector3(-0.5f, 0, 0));
        // Here the interpolation pose stays behind. Bullet derives a kinematic body's velocity
        // from the gap between the two poses: -0.5 in 1/60 s gives -30 along x.
        s.kinematic->setWorldTransform(t);
    }
    // Stops the ball in mid-flight, after 90 steps near z = -3 + 90 / 3 = 27.
    if (step == 90) s.ball->forceActivationState(ISLAND_SLEEPING);
}

TEST(StepRecordingTest, AReplayedCopyEndsBitForBitWhereItsSourceDid) {
    Scene source;
    WorldCopy start(source.world);
    StepRecording recording;
    recording.Start(source.world, start);
    for (int i = 0; i < 150; ++i) {
        // Changes come before the step, and the replay below keeps that order with Apply.
        Drive(source, i);
        source.world.stepSimulation(kDt, 0, kDt);
    }
    recording.Stop();
    ASSERT_EQ(recording.error(), "");
    EXPECT_EQ(recording.steps(), 150u);

    // The start copy is never stepped, so both new copies begin from the state the source had
    // before its first step.
    WorldCopy replayed(start.world);
    WorldCopy undriven(start.world);
    for (size_t i = 0; i < 150; ++i) {
        recording.Apply(i, replayed);
        replayed.world.stepSimulation(kDt, 0, kDt);
        undriven.world.stepSimulation(kDt, 0, kDt);
    }
    EXPECT_TRUE(BitIdentical(Poses(source.world), Poses(replayed.world)));
    // Without the recorded changes the result must differ; otherwise the match above would prove
    // nothing about the replay.
    EXPECT_FALSE(BitIdentical(Poses(source.world), Poses(undriven.world)));
    const auto& last = recording.lastPositions();
    ASSERT_EQ(last.size(), static_cast<size_t>(replayed.world.getNumCollisionObjects()));
    EXPECT_EQ(last[static_cast<size_t>(start.IndexOf(source.root))], source.root->getWorldTransform().getOrigin());
}

TEST(StepRecordingTest, WhatAReplayCannotCarryIsReported) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> act;
        const char* error;
    };
    const Case cases[] = {
        {"a force", [](Scene& s) { s.root->applyCentralForce(btVector3(1, 0, 0)); }, "a force or torque"},
        {"a torque", [](Scene& s) { s.root->applyTorque(btVector3(0, 1, 0)); }, "a force or torque"},
        {"a new body",
         [](Scene& s) { s.Body(s.Keep(std::make_unique<btSphereShape>(0.1f)), btVector3(0, 3, 0), 1); },
         "added or removed"},
        {"a joint removed", [](Scene& s) { s.world.removeConstraint(s.joints[0].get()); }, "added or removed"},
        {"a mass", [](Scene& s) { s.limb->setMassProps(2, btVector3(1, 1, 1)); }, "mass"},
        {"a filter", [](Scene& s) { s.ball->getBroadphaseHandle()->m_collisionFilterMask = 1; }, "filter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scene and recording, because its action alters the world for
        // good.
        Scene source;
        WorldCopy start(source.world);
        StepRecording recording;
        recording.Start(source.world, start);
        source.world.stepSimulation(kDt, 0, kDt);
        // Acts between two steps, so the recording has one ordinary step before the change and one
        // after it.
        c.act(source);
        source.world.stepSimulation(kDt, 0, kDt);
        recording.Stop();
        // An empty error fails as well, so a change that goes unreported is caught.
        EXPECT_NE(recording.error().find(c.error), std::string::npos) << recording.error();
    }
}

} // namespace
