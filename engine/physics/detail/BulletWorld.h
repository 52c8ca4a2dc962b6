// The physics world's Bullet pieces that differ from Bullet's defaults: the dispatcher that
// decides which overlapping pairs are computed, and the dynamics world that skips what a
// sleeping body would not change.
#pragma once

#include "engine/physics/detail/PhysicsEntries.h"

#include <btBulletDynamicsCommon.h>

namespace engine::detail {

/// The record a Bullet collision object stands for (its user pointer).
inline PhysicsObject* ObjectOf(const btCollisionObject* o) {
    return static_cast<PhysicsObject*>(o->getUserPointer());
}

// Decides which overlapping pairs are computed at all: jointed bodies that should not
// collide, a body against its own triggers, two static solids, kinematic or static
// solids against each other, colliders of one static object, and a sleeping body against
// something that is not awake either are skipped. A skipped pair keeps its last
// contacts, so a sleeping body stays touching what it rests on.
class EngineDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    // A pair with a trigger only needs overlap, not contacts: the cheap test, when the
    // shapes allow it and every overlapping part fits in one manifold.
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* w0,
                                        const btCollisionObjectWrapper* w1, btPersistentManifold* shared,
                                        ebtDispatcherQueryType type) override;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

// Bullet predicts the motion of every dynamic body each step, asleep or not; a sleeping
// body does not move, so its prediction is skipped. And before it sweeps the bodies that
// move fast enough to need it, it predicts every awake body's whole pose only to measure
// how far its centre goes; the distance alone comes from the velocity.
class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;

private:
    btAlignedObjectArray<btRigidBody*> sweeping; // scratch: the bodies swept this step
};

// Wakes every dynamic body whose bounds overlap a box: what rested on, or lay in, an
// object that code moved, added or took away.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override;
};

} // namespace engine::detail
