// Rigidbody: puts an object under physics. A dynamic body falls, collides and writes its
// pose back to its transform after each physics step; a kinematic body follows its
// transform and pushes dynamic bodies out of its way. Its shape is every collider on its
// object and on children that carry no Rigidbody of their own.
//
// Vectors are in world space: velocity in m/s, angular velocity in radians/s. A dynamic
// body that has rested for half a second falls asleep and costs nothing until something
// wakes it: a body that touches it, code that moves it, sets its velocity or settings or
// adds a force, or a collider added, moved or removed where it lies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyConstraints.h"
#include "engine/physics/detail/PhysicsLink.h"

namespace engine {

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    /// Copies the settings; the copy starts at rest and belongs to no world until enabled.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// Mass in kilograms; values below 1e-4 are raised to it.
    float mass() const { return massValue; }
    void SetMass(float kilograms);
    bool isKinematic() const { return kinematic; }
    void SetIsKinematic(bool value);
    bool useGravity() const { return gravity; }
    void SetUseGravity(bool value);
    /// Linear drag per second: velocity decays as exp(-drag * t). Negative values are 0.
    float drag() const { return dragValue; }
    void SetDrag(float value);
    float angularDrag() const { return angularDragValue; }
    void SetAngularDrag(float value);
    RigidbodyConstraints constraints() const { return constraintFlags; }
    /// Freezing an axis also drops the velocity along it.
    void SetConstraints(RigidbodyConstraints value);
    CollisionDetectionMode collisionDetectionMode() const { return detection; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    Vector3 velocity() const;
    /// Components along frozen axes are dropped. Ignored (kept at the follow speed) for kinematic bodies.
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);

    /// Applies a force (see ForceMode); frozen axes are not affected. No effect on kinematic bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    /// Wakes a sleeping dynamic body (and what it touches, at the next step).
    void WakeUp();
    /// True for a dynamic body that is asleep; kinematic bodies never sleep.
    bool IsSleeping() const;
    /// Per world axis: 1 where the body may move (turn), 0 where its constraints freeze it.
    Vector3 LinearFactor() const;
    Vector3 AngularFactor() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplySettings();

    float massValue = 1;
    float dragValue = 0;
    float angularDragValue = 0.05f;
    bool kinematic = false;
    bool gravity = true;
    RigidbodyConstraints constraintFlags = RigidbodyConstraints::None;
    CollisionDetectionMode detection = CollisionDetectionMode::Continuous;
    // Motion while the body is not in a world (inactive object, not enabled yet).
    Vector3 storedVelocity{0, 0, 0};
    Vector3 storedAngularVelocity{0, 0, 0};
    detail::BodyLink body; // filled while registered with the physics world
};

} // namespace engine
