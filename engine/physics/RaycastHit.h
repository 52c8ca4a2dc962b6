// The result of a ray cast. References read as none once their object is destroyed.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

struct RaycastHit {
    Vector3 point{0, 0, 0};   ///< world position where the ray met the collider
    Vector3 normal{0, 0, 0};  ///< surface normal there
    float distance = 0;       ///< from the ray's origin, in units
    Ref<Collider> collider;   ///< the collider hit
    Ref<Rigidbody> rigidbody; ///< its body, or none
    /// The body's transform when the collider has a body, otherwise the collider's own.
    Ref<Transform> transform;
};

} // namespace engine
