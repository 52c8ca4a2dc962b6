// PhysicsWorld: the runtime's physics subsystem, a bridge to Bullet. Each fixed step it
//   1. applies what changed since the last step: new and removed bodies, colliders and
//      joints, transforms that code moved (static colliders, kinematic targets, teleports);
//   2. steps the simulation once by the fixed step;
//   3. writes dynamic bodies' poses back to their transforms (parents before children);
//   4. delivers trigger and collision enter/exit events, collected after the step.
//
// Events: a pair of colliders starts touching (enter) and stops (exit), exactly once each.
// Trigger events go to the components of both colliders' objects (and of their bodies'
// objects when those differ); collision events likewise, for pairs of solid colliders of
// which at least one belongs to a dynamic body. Trigger events need no body: a static
// trigger reports static colliders too. Within a step, exits come before enters, each
// group in the order the colliders were enabled. When a collider is disabled, deactivated
// or destroyed while touching, the other side receives its exit at once, during that
// call; the removed side receives nothing more. Only enabled components on active objects
// receive events. Nothing in the simulation is changed while Bullet is running: events are
// collected first, then delivered.
#pragma once

#include "engine/core/Ray.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/RaycastHit.h"

#include <memory>
#include <vector>

namespace engine {

namespace detail {
struct PhysicsWorldImpl;
}

class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;
    /// Step 1 above, on demand (queries call it).
    void SyncTransforms();

    Vector3 gravity() const;
    void SetGravity(const Vector3& g);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask);

    struct Counts {
        int bodies = 0;
        int colliders = 0;
        int joints = 0;   ///< built joints
        int touching = 0; ///< collider pairs in contact after the last step
    };
    Counts GetCounts() const;

    /// Checks the world's records with ENGINE_ASSERT: the object map against the bodies,
    /// each collider's owner and each body's parts, the joints' bodies and the write order.
    void Validate() const override;

    /// The world of the current runtime (created on first use).
    static PhysicsWorld& Current();

    /// The module's private side, where the physics components register; its type is
    /// complete only inside engine/physics.
    detail::PhysicsWorldImpl& Impl() { return *impl; }

private:
    std::unique_ptr<detail::PhysicsWorldImpl> impl;
};

} // namespace engine
