// Building Bullet shapes from collider descriptions, and the pose helpers that tell when a
// built shape or placement is out of date.
#pragma once

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>

class btCollisionShape;

namespace engine::detail {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    float inscribedRadius = 0; ///< of the largest sphere inside the shape (for sweeps)
};

/// The Bullet shape of `s` with the object's absolute world scale applied.
BuiltShape BuildShape(const ColliderShape& s, const Vector3& scale);

/// World pose of a collider's shape: its centre and its object's rotation.
btTransform ShapeWorldPose(const Collider& c, const ColliderShape& s);

/// Pose of a part's shape relative to the body's transform (position and rotation only).
btTransform PartPose(const Transform* body, const Collider& c);

/// Bullet multiplies the two sides' friction; the square roots make the pair's value the
/// geometric mean, close to the average that content expects.
float CombinedFactor(float v);

/// A hash of a transform chain's identities and versions, from `t` up to (not including)
/// `stop`. It changes whenever any transform on the way changes or is re-parented.
inline uint64_t PoseHash(const Transform* t, const Transform* stop = nullptr) {
    uint64_t h = 1469598103934665603ull;
    for (; t && t != stop; t = t->parent()) {
        h = (h ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
        h = (h ^ t->Version()) * 1099511628211ull;
    }
    return h;
}

inline Vector3 AbsScale(const Transform* t) {
    return glm::abs(t->lossyScale());
}

} // namespace engine::detail
