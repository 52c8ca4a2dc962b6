// The engine's dynamics world skips work whose result Bullet would throw away; what it
// simulates must stay Bullet's own simulation to the bit. Two worlds, one of each kind, get
// the same bodies and are stepped side by side.
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/SimulationSettings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using engine::detail::EngineDynamicsWorld;
namespace simulation = engine::detail::simulation;

struct Body {
    btVector3 position;
    btVector3 velocity;
    float radius;   // a sphere; 0: a box
    float ccd;      // motion threshold (0: not swept)
};

// Thin walls, and spheres flying at them and at one another: some fast enough to be swept,
// some slow, one resting on the floor, one box tumbling.
const std::vector<Body> kBodies = {
    {{0, 1, -2}, {0, 0, 40}, 0.1f, 0.05f},     // head on into the wall at z = 0
    {{1, 1.5f, -3}, {3, 1, 55}, 0.1f, 0.05f},  // at an angle
    {{-1, 1, 2}, {0, 0, -35}, 0.15f, 0.07f},   // from the other side
    {{0, 1, 3}, {0, 0, -1}, 0.1f, 0.05f},      // slow: under its threshold
    {{2, 0.3f, 1}, {0, 0, 0}, 0.25f, 0.12f},   // resting on the floor
    {{-2, 2, -1}, {1, 0, 2}, 0, 0},            // a box, never swept
    {{0.05f, 1, -1}, {0, 0, 60}, 0.1f, 0.05f}, // meets the first one's path
};

struct World {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit World(bool engine) {
        if (engine)
            world = std::make_unique<EngineDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        else
            world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &config);
        simulation::ConfigureWorld(*world);
        AddStatic(new btBoxShape(btVector3(10, 0.05f, 10)), {0, -0.05f, 0}); // floor
        AddStatic(new btBoxShape(btVector3(5, 5, 0.02f)), {0, 0, 0});        // thin wall
        for (const Body& b : kBodies) {
            btCollisionShape* shape = b.radius > 0 ? static_cast<btCollisionShape*>(new btSphereShape(b.radius))
                                                   : new btBoxShape(btVector3(0.2f, 0.1f, 0.3f));
            btVector3 inertia;
            shape->calculateLocalInertia(1, inertia);
            btTransform pose = btTransform::getIdentity();
            pose.setOrigin(b.position);
            auto rb = std::make_unique<btRigidBody>(1.0f, nullptr, shape, inertia);
            rb->setWorldTransform(pose);
            rb->setInterpolationWorldTransform(pose);
            simulation::ConfigureBody(*rb);
            rb->setCcdMotionThreshold(b.ccd);
            rb->setCcdSweptSphereRadius(b.radius * 0.8f);
            rb->setLinearVelocity(b.velocity);
            rb->setAngularVelocity(btVector3(0.5f, 1, 0));
            world->addRigidBody(rb.get());
            simulation::ConfigureActivation(*rb, true);
            shapes.emplace_back(shape);
            bodies.push_back(std::move(rb));
        }
    }
    ~World() {
        for (auto& b : bodies)
            world->removeRigidBody(b.get());
    }
    void AddStatic(btCollisionShape* shape, const btVector3& at) {
        btTransform pose = btTransform::getIdentity();
        pose.setOrigin(at);
        auto rb = std::make_unique<btRigidBody>(0.0f, nullptr, shape);
        rb->setWorldTransform(pose);
        world->addRigidBody(rb.get());
        shapes.emplace_back(shape);
        bodies.push_back(std::move(rb));
    }
};

bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

TEST(DynamicsWorldTest, StepsBodiesExactlyAsBulletsOwnWorldWithFastBodiesSwept) {
    World plain(false), ours(true);
    for (int step = 0; step < 90; ++step) {
        SCOPED_TRACE(step);
        plain.world->stepSimulation(1.0f / 60, 0, 1.0f / 60);
        ours.world->stepSimulation(1.0f / 60, 0, 1.0f / 60);
        for (size_t i = 0; i < plain.bodies.size(); ++i) {
            SCOPED_TRACE(i);
            const btRigidBody& a = *plain.bodies[i];
            const btRigidBody& b = *ours.bodies[i];
            ASSERT_TRUE(SameBits(a.getWorldTransform().getOrigin(), b.getWorldTransform().getOrigin()));
            for (int r = 0; r < 3; ++r)
                ASSERT_TRUE(SameBits(a.getWorldTransform().getBasis()[r], b.getWorldTransform().getBasis()[r]));
            ASSERT_TRUE(SameBits(a.getLinearVelocity(), b.getLinearVelocity()));
            ASSERT_TRUE(SameBits(a.getAngularVelocity(), b.getAngularVelocity()));
            ASSERT_EQ(a.getActivationState(), b.getActivationState());
        }
        ASSERT_EQ(plain.dispatcher.getNumManifolds(), ours.dispatcher.getNumManifolds());
    }
    // The fast ones met the wall and stayed on their side of it.
    EXPECT_LT(plain.bodies[2]->getLinearVelocity().z(), 30);
    EXPECT_LT(plain.bodies[2]->getWorldTransform().getOrigin().z(), 0.05f);
}

} // namespace
