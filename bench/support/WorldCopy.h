// A plain Bullet world holding a copy of another Bullet world's solid objects and joints as
// they stand at one moment: the same shapes (margins and scaling included), poses, velocities,
// masses and inertia, axis factors, damping, gravity, friction, restitution, swept-sphere
// settings, body flags, sleep states and broadphase filters, added in the source's order, and
// the same solver, dispatch and gravity settings. Joints keep their frames and limits, and
// joined bodies do not collide where they did not. Pairs the source world never computes
// between two solids (kinematic or static against kinematic or static) are switched off with
// Bullet's own ignore lists.
//
// Left out: objects without contact response (the engine's triggers: it tests their overlap
// with its own cheap check, which is its own work), and what Bullet builds up while stepping
// (overlapping pairs, contact manifolds): the copy finds them again in its first step.
#pragma once

#include "bench/support/BulletBaseline.h"

#include <string>
#include <unordered_map>

namespace bench {

class WorldCopy : public BulletBaseline {
public:
    /// Copies `source`. A shape or joint kind the copy does not know leaves `error()` set.
    explicit WorldCopy(btDiscreteDynamicsWorld& source);

    /// The index in this world's object array of `sourceObject`, or -1 when it was left out.
    int IndexOf(const btCollisionObject* sourceObject) const;
    /// Why the copy is not faithful, or empty.
    const std::string& error() const { return failure; }

private:
    std::unordered_map<const btCollisionObject*, int> indexOf;
    std::string failure;

    btCollisionShape* CopyShape(const btCollisionShape& s);
    void CopyObject(const btCollisionObject& o);
    void CopyJoint(const btTypedConstraint& c);
    void SkipPairsTheSourceSkips();
};

} // namespace bench
