/*
 * Stores the box's settings, reporting each change through ShapeChanged, and packs them into the
 * ColliderShape that the base class's bounds and ContainsPoint work from.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetCenter(const Vector3& c) {
    centerValue = c;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& s) {
    sizeValue = glm::abs(s);
    ShapeChanged();
}

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = centerValue;
    s.size = sizeValue;
    return s;
}

} // namespace engine
