/*
 * Forwards each static call to the current runtime's physics world and keeps no state of its own.
 * The world is looked up anew on every call, so no reference to it outlives a change of runtime.
 * That lookup creates the world on first use, even for a read such as gravity().
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return PhysicsWorld::Current().Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return PhysicsWorld::Current().RaycastAll(ray, maxDistance, layerMask);
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Current().gravity();
}
void Physics::SetGravity(const Vector3& g) {
    PhysicsWorld::Current().SetGravity(g);
}
void Physics::SyncTransforms() {
    PhysicsWorld::Current().SyncTransforms();
}

} // namespace engine
