// Collider: the shape of an object for physics. On an object with a Rigidbody, or below
// one, it is part of that body (several colliders make one compound body). With no active
// Rigidbody at or above it, it is static: physics never moves it, code may (the next step
// sees the new place). A trigger collider reports overlaps (OnTriggerEnter / Exit) instead
// of pushing things.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/detail/PhysicsLink.h"

namespace engine {

class Rigidbody;

/// The shape a collider describes, in its object's local space (before the object's scale).
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1}; ///< box: full edge lengths
    float radius = 0.5f;   ///< sphere and capsule
    float height = 2;      ///< capsule: end to end, caps included
    int direction = 1;     ///< capsule axis: 0 X, 1 Y, 2 Z
};

class Collider : public Behaviour {
public:
    Collider() = default;
    /// Copies the settings; the copy belongs to no physics world until it is enabled.
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    /// Friction coefficient (0 slides, 1 sticks); the pair uses about the mean of both.
    float friction() const { return frictionValue; }
    void SetFriction(float value);
    /// Bounciness 0..1.
    float bounciness() const { return bouncinessValue; }
    void SetBounciness(float value);

    /// The body this collider belongs to: the nearest active Rigidbody at or above its
    /// object, or nullptr for a static collider.
    Rigidbody* attachedRigidbody() const;
    /// World-space box around the shape.
    Bounds bounds() const;
    /// True when the world-space point lies inside the shape.
    bool ContainsPoint(const Vector3& worldPoint) const;
    /// The shape in local space.
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    /// Subclasses call this when a field of the shape changes.
    void ShapeChanged();

private:
    bool trigger = false;
    float frictionValue = 0.6f;
    float bouncinessValue = 0;
    detail::ColliderLink slot; // filled while registered with the physics world
};

} // namespace engine
