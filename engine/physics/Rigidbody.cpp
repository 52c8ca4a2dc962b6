/*
 * Holds a body's settings and motion, and passes them to Bullet while the body is registered. The
 * `body` link decides where velocity lives: when it is empty, reads and writes use the stored
 * fields, and when it is filled, they go to the Bullet body. Setters store the value first and
 * then inform the world, mass and the kinematic flag through SettingsChanged and the rest through
 * ApplySettings. OnDisable has to run before destruction, which the destructor asserts.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/log/Assert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

using detail::FromBt;
using detail::ToBt;

namespace {
constexpr float kMinMass = 1e-4f;
} // namespace

// The stored velocities and the `body` link are left out of the list, so they take their in-class
// defaults: zero motion and no registration.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o), massValue(o.massValue), dragValue(o.dragValue), angularDragValue(o.angularDragValue),
      kinematic(o.kinematic), gravity(o.gravity), constraintFlags(o.constraintFlags), detection(o.detection) {
}

Rigidbody::~Rigidbody() {
    ENGINE_ASSERT(!body, "a Rigidbody is destroyed only after OnDisable");
}

void Rigidbody::WakeUp() {
    // A body can be registered without being in the Bullet world, so both are checked before it is
    // touched.
    if (body && body->inWorld && body->dynamic) body->rb->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return body && body->inWorld && body->dynamic && !body->rb->isActive();
}

void Rigidbody::OnEnable() {
    // The stored velocities go along so that motion set before enabling is available to the world;
    // once `body` is filled, velocity() no longer reads them.
    PhysicsWorld::Current().Impl().Register(*this, body, storedVelocity, storedAngularVelocity);
}

// The stored velocities are not updated while the body is registered. Left alone, they would hand
// the values from before the last enable to the next Register.
void Rigidbody::OnDisable() {
    if (!body) return;
    PhysicsWorld::Current().Impl().Unregister(*body.record);
    // A re-enabled body starts at rest.
    storedVelocity = Vector3(0);
    storedAngularVelocity = Vector3(0);
}

void Rigidbody::SetMass(float kilograms) {
    // Infinity and NaN become 1, because std::max would let both through. A mass of 0 or -5
    // becomes 1e-4, which keeps the division by mass in AddForce finite.
    massValue = std::isfinite(kilograms) ? std::max(kilograms, kMinMass) : 1.0f;
    if (body) PhysicsWorld::Current().Impl().SettingsChanged(*body.record);
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool value) {
    // Setting the same value again returns here, so the world is not told of a change that did not
    // happen.
    if (kinematic == value) return;
    kinematic = value;
    if (body) PhysicsWorld::Current().Impl().SettingsChanged(*body.record);
}

void Rigidbody::SetUseGravity(bool value) {
    gravity = value;
    ApplySettings();
    WakeUp();
}

void Rigidbody::SetDrag(float value) {
    dragValue = std::max(value, 0.0f);
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float value) {
    angularDragValue = std::max(value, 0.0f);
    ApplySettings();
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraintFlags = value;
    if (!body) {
        // The factors are 1 or 0 per axis, so multiplying clears just the frozen components: with
        // FreezePositionY, (3, 4, 5) becomes (3, 0, 5).
        storedVelocity *= LinearFactor();
        storedAngularVelocity *= AngularFactor();
        return;
    }
    ApplySettings();
    btRigidBody& rb = *body->rb;
    // Motion the body already has along a newly frozen axis must be removed here, since a factor
    // in Bullet limits later forces but leaves the present velocity alone.
    rb.setLinearVelocity(rb.getLinearVelocity() * ToBt(LinearFactor()));
    rb.setAngularVelocity(rb.getAngularVelocity() * ToBt(AngularFactor()));
    WakeUp();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    detection = mode;
    ApplySettings();
}

Vector3 Rigidbody::LinearFactor() const {
    using C = RigidbodyConstraints;
    return Vector3(HasConstraint(constraintFlags, C::FreezePositionX) ? 0.0f : 1.0f,
                   HasConstraint(constraintFlags, C::FreezePositionY) ? 0.0f : 1.0f,
                   HasConstraint(constraintFlags, C::FreezePositionZ) ? 0.0f : 1.0f);
}

Vector3 Rigidbody::AngularFactor() const {
    using C = RigidbodyConstraints;
    return Vector3(HasConstraint(constraintFlags, C::FreezeRotationX) ? 0.0f : 1.0f,
                   HasConstraint(constraintFlags, C::FreezeRotationY) ? 0.0f : 1.0f,
                   HasConstraint(constraintFlags, C::FreezeRotationZ) ? 0.0f : 1.0f);
}

void Rigidbody::ApplySettings() {
    // An unregistered body has nothing to update; the new value simply stays in its field.
    if (body) PhysicsWorld::Current().Impl().ApplySettings(*body.record);
}

Vector3 Rigidbody::velocity() const {
    return body ? FromBt(body->rb->getLinearVelocity()) : storedVelocity;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    Vector3 kept = v * LinearFactor();
    if (body) {
        body->rb->setLinearVelocity(ToBt(kept));
        WakeUp();
    } else {
        storedVelocity = kept;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    return body ? FromBt(body->rb->getAngularVelocity()) : storedAngularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    Vector3 kept = w * AngularFactor();
    if (body) {
        body->rb->setAngularVelocity(ToBt(kept));
        WakeUp();
    } else {
        storedAngularVelocity = kept;
    }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (kinematic) return;
    // An impulse of 10 on a mass of 2 adds 5 m/s to the stored velocity. Force and Acceleration
    // need a step to act over, so they are dropped.
    if (!body) {
        // Not simulated: only the instantaneous modes leave a trace, in the kept velocity.
        if (mode == ForceMode::Impulse) storedVelocity += force / massValue * LinearFactor();
        if (mode == ForceMode::VelocityChange) storedVelocity += force * LinearFactor();
        return;
    }
    btRigidBody& rb = *body->rb;
    // Bullet does not integrate a sleeping body, so a force added without waking it would not move
    // it.
    WakeUp();
    switch (mode) {
    case ForceMode::Force:
        rb.applyCentralForce(ToBt(force));
        break;
    case ForceMode::Acceleration:
        // Bullet divides the force by the mass, so multiplying first cancels it: an acceleration
        // of 3 on a mass of 2 is applied as a force of 6.
        rb.applyCentralForce(ToBt(force * massValue));
        break;
    case ForceMode::Impulse:
        rb.applyCentralImpulse(ToBt(force));
        break;
    case ForceMode::VelocityChange:
        // setLinearVelocity does not apply the linear factor, unlike the force and impulse calls
        // above, so frozen axes are masked by hand.
        rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(force * LinearFactor()));
        break;
    }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    // Unlike AddForce, an unregistered body keeps no trace of a torque, whatever the mode.
    if (kinematic || !body) return;
    btRigidBody& rb = *body->rb;
    WakeUp();
    btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        rb.applyTorque(t);
        break;
    case ForceMode::Acceleration: {
        // The torque for an angular acceleration is inertia times acceleration, and Bullet keeps
        // the inverse inertia, so it is inverted back. With an inverse of 0.5 about an axis, an
        // acceleration of 3 needs a torque of 6. A matrix with a determinant near zero cannot be
        // inverted, and then no torque is applied.
        btMatrix3x3 inv = rb.getInvInertiaTensorWorld();
        if (std::abs(inv.determinant()) > 1e-12f) rb.applyTorque(inv.inverse() * t);
        break;
    }
    case ForceMode::Impulse:
        rb.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        // setAngularVelocity does not apply the angular factor either, so it is multiplied in to
        // keep frozen axes still.
        rb.setAngularVelocity(rb.getAngularVelocity() + t * rb.getAngularFactor());
        break;
    }
}

} // namespace engine
