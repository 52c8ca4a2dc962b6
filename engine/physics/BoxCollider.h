// A box-shaped collider: `size` is the full edge lengths, `center` its middle in local space.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vector3 center() const { return centerValue; }
    void SetCenter(const Vector3& c);
    Vector3 size() const { return sizeValue; }
    /// Negative lengths are taken as their absolute value.
    void SetSize(const Vector3& s);
    ColliderShape Shape() const override;

private:
    Vector3 centerValue{0, 0, 0};
    Vector3 sizeValue{1, 1, 1};
};

} // namespace engine
