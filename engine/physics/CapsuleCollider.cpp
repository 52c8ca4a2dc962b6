/*
 * Stores the capsule's settings and packs them into a ColliderShape. Setters assign first and call
 * ShapeChanged last, so whatever reads the shape in response sees the new value.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& c) {
    centerValue = c;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    radiusValue = std::abs(r);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    heightValue = std::abs(h);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // CapsuleSegment uses the axis as a vector index, so it must stay within 0 to 2: 5 becomes 2
    // and -1 becomes 0.
    directionValue = std::clamp(axis, 0, 2);
    ShapeChanged();
}

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = centerValue;
    s.radius = radiusValue;
    s.height = heightValue;
    s.direction = directionValue;
    return s;
}

} // namespace engine
