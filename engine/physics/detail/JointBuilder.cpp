// Joints' constraints: built once both bodies are in the world, removed when either leaves
// or the joint changes. The frame on the connected body is captured at the first build.
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <cmath>

namespace engine::detail {

namespace {

// Orthonormal frame whose `primary` column (0 X, 2 Z) is `axis`, with `secondary` as the
// next axis when it is not parallel.
Quaternion FrameFromAxis(Vector3 axis, Vector3 secondary, int primary) {
    // A zero axis cannot be normalized, so X takes its place.
    if (glm::length(axis) < 1e-6f) axis = Vector3(1, 0, 0);
    axis = glm::normalize(axis);
    Vector3 other = secondary - axis * glm::dot(secondary, axis);
    // A secondary that is zero or parallel to the axis leaves nothing after the projection, so a
    // coordinate axis is used. For axis (0, 1, 0) the trial is X; for (1, 0, 0) it is Y, since X
    // would be parallel again.
    if (glm::length(other) < 1e-4f) {
        Vector3 trial = std::abs(axis.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        other = trial - axis * glm::dot(trial, axis);
    }
    other = glm::normalize(other);
    glm::mat3 basis;
    // Both column orders are right-handed (X cross Y gives Z), which quat_cast needs to return a
    // true rotation.
    if (primary == 0)
        basis = glm::mat3(axis, other, glm::cross(axis, other));
    else
        basis = glm::mat3(other, glm::cross(axis, other), axis);
    return glm::quat_cast(basis);
}

std::unique_ptr<btTypedConstraint> MakeConstraint(const JointDescription& d, btRigidBody& ra, btRigidBody& rb,
                                                  const btTransform& inA, const btTransform& inB) {
    switch (d.kind) {
    case JointDescription::Kind::Fixed:
        return std::make_unique<btFixedConstraint>(ra, rb, inA, inB);
    case JointDescription::Kind::Hinge: {
        auto hinge = std::make_unique<btHingeConstraint>(ra, rb, inA, inB);
        if (d.useLimits) hinge->setLimit(glm::radians(d.minAngle), glm::radians(d.maxAngle));
        return hinge;
    }
    case JointDescription::Kind::ConeTwist: {
        auto cone = std::make_unique<btConeTwistConstraint>(ra, rb, inA, inB);
        // Bullet takes the swing about the frame's Z first, then the one about Y. FrameFromAxis
        // puts the swing axis in Y, so swing1Limit goes second.
        cone->setLimit(glm::radians(d.swing2Limit), glm::radians(d.swing1Limit), glm::radians(d.twistLimit));
        return cone;
    }
    }
    return nullptr;
}

} // namespace

// The map is keyed by object, so the component is compared too: another Rigidbody on the same
// object does not count as this one.
PhysicsBody* PhysicsWorldImpl::BodyOf(const Rigidbody* r) const {
    auto it = bodyByObject.find(r->gameObject());
    return it != bodyByObject.end() && it->second->component == r ? it->second : nullptr;
}

void PhysicsWorldImpl::RemoveConstraint(JointSlot& j) {
    // Bullet's world holds a plain pointer to the constraint, so it is taken out before the reset
    // destroys it. The bodies are woken while a and b are still known, as a sleeping one would not
    // react to losing its joint.
    if (j.constraint) {
        world.removeConstraint(j.constraint.get());
        Wake(j.a);
        Wake(j.b);
    }
    j.constraint.reset();
    j.a = j.b = nullptr;
}

void PhysicsWorldImpl::TryBuildJoint(JointSlot& j) {
    Joint& joint = *j.component;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    if (!own) {
        if (!j.warned)
            Log::Error(std::string(joint.TypeName()) + " on \"" + joint.name() +
                       "\" needs a Rigidbody on its object; the joint does nothing");
        j.warned = true;
        return;
    }
    PhysicsBody* ownBody = BodyOf(own);
    if (!ownBody || !ownBody->inWorld) return;
    // Must come before the null test on connectedBody below, where null means a joint to the
    // world.
    if (joint.ConnectedBodyDestroyed()) return;
    Rigidbody* other = joint.connectedBody();
    if (other == own) return;
    PhysicsBody* otherBody = other ? BodyOf(other) : nullptr;
    if (other && (!otherBody || !otherBody->inWorld)) return;

    JointDescription d = joint.Describe();
    const Transform* ta = own->transform();
    int primary = d.kind == JointDescription::Kind::Hinge ? 2 : 0;
    Quaternion frameLocal = FrameFromAxis(joint.axis(), d.swingAxis, primary);
    Vector3 anchorWorld = ta->TransformPoint(joint.anchor());
    Quaternion frameWorld = ta->rotation() * frameLocal;
    JointLink& frame = *j.link;
    // Captured once, so a rebuild brings back the first relative pose. With the anchor at x = 2
    // and the unrotated, unscaled other body at x = 5, the stored anchor is -3. If that body
    // stands at x = 6 on a rebuild, anchorB is 3, and the solver pulls the two anchors together.
    if (!frame.frameCaptured) {
        if (other) {
            frame.connectedAnchor = other->transform()->InverseTransformPoint(anchorWorld);
            frame.connectedRotation = glm::inverse(other->transform()->rotation()) * frameWorld;
        } else {
            frame.connectedAnchor = anchorWorld;
            frame.connectedRotation = frameWorld;
        }
        frame.frameCaptured = true;
    }
    Vector3 anchorB =
        other ? other->transform()->TransformPoint(frame.connectedAnchor) : frame.connectedAnchor;
    Quaternion frameB =
        other ? other->transform()->rotation() * frame.connectedRotation : frame.connectedRotation;

    btRigidBody& ra = *ownBody->rb;
    btRigidBody& rb = other ? *otherBody->rb : btTypedConstraint::getFixedBody();
    // Constraint frames are relative to Bullet's body pose, which can differ from the transform's
    // by the shape frame, so they are derived from the world pose of the anchor.
    btTransform inA = ra.getWorldTransform().inverse() * Pose(anchorWorld, frameWorld);
    btTransform inB = rb.getWorldTransform().inverse() * Pose(anchorB, frameB);
    j.constraint = MakeConstraint(d, ra, rb, inA, inB);
    // Bullet's flag disables collision between the linked bodies, hence the negation.
    world.addConstraint(j.constraint.get(), !joint.enableCollision());
    j.a = ownBody;
    j.b = otherBody;
    Wake(j.a);
    Wake(j.b);
}

} // namespace engine::detail
