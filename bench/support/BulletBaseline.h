// The plain-Bullet side of the physics benchmarks: a world set up exactly as the engine's
// physics world sets up Bullet (solver passes, sleeping, body flags), owning what is added
// to it, so that a benchmark compares the engine with Bullet doing the same work.
#pragma once

#include "engine/physics/detail/SimulationSettings.h"

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

namespace bench {

struct BulletBaseline {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    BulletBaseline() { engine::detail::simulation::ConfigureWorld(world); }
    ~BulletBaseline() {
        for (auto& j : joints)
            world.removeConstraint(j.get());
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
    BulletBaseline(const BulletBaseline&) = delete;
    BulletBaseline& operator=(const BulletBaseline&) = delete;

    /// Adds a dynamic body with the engine's flags and activation; the world owns it.
    btRigidBody* AddDynamic(std::unique_ptr<btRigidBody> body, std::unique_ptr<btCollisionShape> shape, int group,
                            int mask) {
        engine::detail::simulation::ConfigureBody(*body);
        world.addRigidBody(body.get(), group, mask);
        engine::detail::simulation::ConfigureActivation(*body, true);
        btRigidBody* raw = body.get();
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(body));
        return raw;
    }
    /// Adds a joint; the world owns it. Joined bodies do not collide, as in the engine.
    void AddJoint(std::unique_ptr<btTypedConstraint> joint) {
        world.addConstraint(joint.get(), true);
        joints.push_back(std::move(joint));
    }
};

} // namespace bench
