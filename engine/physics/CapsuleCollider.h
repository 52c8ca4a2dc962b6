// A capsule-shaped collider: a cylinder with half-sphere caps along one local axis.
// `height` is end to end, caps included; a height below 2 * radius makes a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    Vector3 center() const { return centerValue; }
    void SetCenter(const Vector3& c);
    float radius() const { return radiusValue; }
    void SetRadius(float r);
    float height() const { return heightValue; }
    void SetHeight(float h);
    /// The capsule's axis: 0 X, 1 Y, 2 Z; other values are clamped.
    int direction() const { return directionValue; }
    void SetDirection(int axis);
    ColliderShape Shape() const override;

private:
    Vector3 centerValue{0, 0, 0};
    float radiusValue = 0.5f;
    float heightValue = 2;
    int directionValue = 1;
};

} // namespace engine
