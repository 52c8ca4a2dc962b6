// Transform: position, rotation and scale of a GameObject relative to its parent,
// and the ordered list of its children.
//
// Space: Y up, X right, Z forward, left-handed, metres. A positive rotation about an
// axis is clockwise seen from that axis's positive end: +X tips the nose down, +Y turns
// right, +Z rolls left. Euler angles (degrees) apply Z first, then X, then Y, and are
// reported in [0, 360).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <string_view>
#include <vector>

namespace engine {

enum class Space { World, Self };

/// What another system keeps about the objects of one transform (the physics world's
/// records of its body and colliders). Defined by that system; a transform only carries it.
class TransformFollower;

class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    Transform() = default;
    /// Copies the local pose only; the copy has no parent and no children.
    Transform(const Transform& other);
    ~Transform() override;

    // Local pose.
    Vector3 localPosition() const { return localPos; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRot; }
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScl; }
    void SetLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // World pose.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    /// World scale, ignoring skew.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    /// The same, written by this transform's follower from what it already holds (the
    /// physics world writing back a body), which vouches that every follower on and below
    /// this transform is current afterwards: the change is not put on the change list.
    void SetPositionAndRotationFromFollower(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    /// Rotates by Euler angles (degrees), about local axes by default.
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
    /// Turns forward toward `target` with `worldUp` as up.
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return parentTransform; }
    /// Re-parents (nullptr: to the scene root). With worldPositionStays the world pose is
    /// kept, otherwise the local values are kept. Refuses to make a cycle.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(childList.size()); }
    /// The child at `index`, or nullptr when out of range.
    Transform* GetChild(int index) const;
    /// Walks child names along a "/"-separated path ("Gun/BulltSpawnPos"); nullptr if any step is missing.
    /// Inactive children are found too.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    const std::vector<Transform*>& children() const { return childList; }

    /// Increases on every change of this transform's local pose or parent, and of its
    /// object's layer (used to resync physics).
    uint64_t Version() const { return version; }

    // Change list: the transforms with a follower on or below them (see SetFollower) whose
    // Version increased since the list was last taken, each once, in the order of its
    // first change; a destroyed one leaves a null entry. What keeps copies of world poses
    // (the physics world) looks only at these and the followed transforms below them,
    // instead of at everything it follows. One taker drains the list.
    static bool AnyChanged() { return !changedList.empty(); }
    static const std::vector<Transform*>& Changed() { return changedList; }
    /// Moves the list into `out` (emptied first) and starts a new one.
    static void TakeChanged(std::vector<Transform*>& out);

    /// What another system keeps for this transform's object, or nullptr.
    TransformFollower* follower() const { return followerPtr; }
    void SetFollower(TransformFollower* f);
    /// How many transforms on and below this one carry a follower.
    uint32_t FollowedBelow() const { return followedBelow; }

private:
    friend class ObjectStore;
    friend class GameObject;
    // A world position and rotation in the parent's space (the local values that give them).
    Vector3 LocalPointFor(const Vector3& world) const;
    Quaternion LocalRotationFor(const Quaternion& world) const;
    // The world pose, kept until this transform or one above it changes: read far more
    // often (physics, rays, drawing) than written. Checked by walking up the chain and
    // comparing stamps; recomputed only where something changed. No walk at all while no
    // transform has changed since the last check (reads come in runs: a ray's hits, the
    // bot's aim, a step's pushes).
    struct WorldPose {
        uint64_t checkedAt = ~uint64_t{0}; // changeCount when last found current
        uint64_t stamp = 0;              // unique per computation
        uint64_t ownVersion = ~uint64_t{0}; // this transform's version it was made from
        uint64_t parentStamp = 0;        // and its parent's pose stamp
        const Transform* parent = nullptr;
        Matrix4 matrix{1.0f};
        Quaternion rotation{1, 0, 0, 0};
        Vector3 scale{1, 1, 1};
    };
    const WorldPose& World() const;
    void Detach();
    void AddFollowedAbove(uint32_t count, bool add);
    void Touch() {
        ++version;
        ++changeCount;
        if (followedBelow > 0 && changedSlot < 0) {
            changedSlot = static_cast<int32_t>(changedList.size());
            changedList.push_back(this);
        }
    }

    Vector3 localPos{0, 0, 0};
    Quaternion localRot{1, 0, 0, 0};
    Vector3 localScl{1, 1, 1};
    Transform* parentTransform = nullptr;
    std::vector<Transform*> childList;
    uint64_t version = 0;
    int32_t changedSlot = -1; // index in changedList, or -1
    TransformFollower* followerPtr = nullptr;
    uint32_t followedBelow = 0;
    mutable WorldPose world;
    static inline std::vector<Transform*> changedList;
    static inline uint64_t changeCount = 0; // changes of any transform's pose or parent
    static inline uint64_t lastWorldStamp = 0;
};

} // namespace engine
