// A ray against one collision object's shape, solved in
// closed form for boxes, spheres and capsules (and compounds of them). Bullet answers rays
// with a general convex cast, which is several times slower; rays are cast many times a
// frame (aiming, the bot's sight checks).
#pragma once

#include <LinearMath/btTransform.h>

#include <functional>

class btCollisionShape;

namespace engine::detail {

struct RayShapeHit {
    float fraction = 1;        ///< along the ray, 0 at its start, 1 at its end
    btVector3 normal{0, 0, 0}; ///< world space, against the ray
    int childIndex = -1;       ///< the compound child hit, or -1
};

enum class RayShapeResult { Miss, Hit, Unsupported };

/// Intersects the segment from `from` to `to` with `shape` placed at `pose` and reports
/// each entry point with a fraction below `maxFraction` to `visit`: one for a plain shape,
/// one per child hit for a compound. A segment that starts inside a shape does not hit it.
/// Unsupported (and nothing reported) when the shape or a child is not a box, sphere,
/// capsule or compound.
RayShapeResult RayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                        const btVector3& to, float maxFraction,
                        const std::function<void(const RayShapeHit&)>& visit);

} // namespace engine::detail
