/*
 * Stores a sphere's centre and radius, reports each change through ShapeChanged, and hands both
 * out as an unscaled ColliderShape for the shape builder.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& c) {
    centerValue = c;
    ShapeChanged();
}

void SphereCollider::SetRadius(float r) {
    radiusValue = std::abs(r);
    ShapeChanged();
}

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = centerValue;
    s.radius = radiusValue;
    return s;
}

} // namespace engine
