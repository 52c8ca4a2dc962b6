// A sphere-shaped collider; the object's largest scale axis scales the radius.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    Vector3 center() const { return centerValue; }
    void SetCenter(const Vector3& c);
    float radius() const { return radiusValue; }
    /// Negative radii are taken as their absolute value.
    void SetRadius(float r);
    ColliderShape Shape() const override;

private:
    Vector3 centerValue{0, 0, 0};
    float radiusValue = 0.5f;
};

} // namespace engine
