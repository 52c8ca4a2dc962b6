// A physics component's tie to its record in the physics world. The component owns the
// link and hands it to the world when it registers; the world fills it, and empties it
// when the record goes (the component is unregistered, or the world shuts down first).
// The records' types are complete only inside the physics module.
#pragma once

#include "engine/core/MathTypes.h"

namespace engine::detail {

struct PhysicsBody;
struct ColliderSlot;
struct JointSlot;

template <class Record> struct PhysicsLink {
    Record* record = nullptr;
    explicit operator bool() const { return record != nullptr; }
    Record* operator->() const { return record; }
};

using BodyLink = PhysicsLink<PhysicsBody>;
using ColliderLink = PhysicsLink<ColliderSlot>;

/// A joint's link also holds the frame on the connected body, captured when the joint is
/// first built. It stays with the joint across rebuilds, and a copy may keep it.
struct JointLink : PhysicsLink<JointSlot> {
    bool frameCaptured = false;
    Vector3 connectedAnchor{0, 0, 0}; ///< on the connected body, in its local space (or world)
    Quaternion connectedRotation{1, 0, 0, 0};
};

} // namespace engine::detail
