// What OnCollisionEnter / OnCollisionExit receive: the other side of a contact, seen from
// the receiving collider. References read as none once their object is destroyed, so a
// copy may be kept beyond the call.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <vector>

namespace engine {

struct ContactPoint {
    Vector3 point{0, 0, 0};      ///< world position of the contact
    Vector3 normal{0, 0, 0};     ///< unit normal pointing from the other collider toward this one
    float separation = 0;        ///< distance between the shapes there (negative: overlap)
    Ref<Collider> thisCollider;  ///< the receiving side's own collider
    Ref<Collider> otherCollider; ///< the collider it touches
};

struct Collision {
    /// The other body's object: its Rigidbody's object, or the other collider's own object
    /// when it has no Rigidbody.
    Ref<GameObject> gameObject;
    Ref<Transform> transform; ///< that object's transform
    Ref<Collider> collider;   ///< the other collider
    Ref<Rigidbody> rigidbody; ///< the other collider's body, or none
    /// Velocity of the other body relative to this one, before the step (m/s).
    Vector3 relativeVelocity{0, 0, 0};
    /// Contact points (empty on exit).
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// The contact at `index`; asserts that it exists.
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

} // namespace engine
