/*
 * Forwards the public physics calls to PhysicsWorldImpl, which holds the Bullet world and the
 * records of bodies, colliders and joints. Vectors are converted on the way in and out, so callers
 * never handle Bullet types. FixedStep advances the simulation, while SyncTransforms only applies
 * pending changes.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/CoreContext.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace engine {

using detail::FromBt;
using detail::ToBt;

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<detail::PhysicsWorldImpl>()) {}
// Defaulted here because unique_ptr needs the complete PhysicsWorldImpl type to delete it, and the
// header only declares it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return CoreContext::Current().GetOrAdd<PhysicsWorld>();
}

void PhysicsWorld::FixedStep(float dt) {
    impl->Step(dt);
}
void PhysicsWorld::SyncTransforms() {
    impl->Sync();
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl->world.getGravity());
}
void PhysicsWorld::SetGravity(const Vector3& g) {
    impl->world.setGravity(ToBt(g));
    // Bullet does not move sleeping bodies, so without this a resting box would stay put after
    // gravity turned upward.
    for (auto& b : impl->bodies)
        detail::PhysicsWorldImpl::Wake(b.get());
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = impl->Cast(ray, maxDistance, layerMask, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return impl->Cast(ray, maxDistance, layerMask, true);
}

PhysicsWorld::Counts PhysicsWorld::GetCounts() const {
    Counts c;
    c.bodies = static_cast<int>(impl->bodies.size());
    c.colliders = static_cast<int>(impl->colliders.size());
    // A registered joint may have no constraint yet, so the size of the list would count too many.
    for (auto& j : impl->joints)
        if (j->constraint) ++c.joints;
    c.touching = static_cast<int>(impl->tracker.Count());
    return c;
}

void PhysicsWorld::Validate() const {
    impl->Validate();
}

} // namespace engine
