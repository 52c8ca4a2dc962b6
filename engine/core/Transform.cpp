/*
 * Stores each transform's local pose and works out the world pose on demand from the chain of
 * parents. Setters write local values and call Touch, which raises the transform's version and a
 * change counter shared by all transforms, and lists the transform if a follower sits on or below
 * it. World compares these numbers with its cached pose to decide whether to recompute.
 * World-space setters convert into the parent's space first, and hierarchy edits must keep parent
 * links, child lists and follower counts in step. The shared counters and list have no locking.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

// The follower, version, change-list slot and cached pose start at their defaults, so a copy is
// neither followed nor listed.
Transform::Transform(const Transform& other)
    : Component(other), localPos(other.localPos), localRot(other.localRot), localScl(other.localScl) {}

Transform::~Transform() {
    // The entry is nulled, not erased, because the other listed transforms remember their
    // positions by index.
    if (changedSlot >= 0) changedList[static_cast<size_t>(changedSlot)] = nullptr;
}

// Counts move only when a follower appears or disappears; swapping one for another changes none.
// The transform counts itself, then every ancestor is adjusted by one.
void Transform::SetFollower(TransformFollower* f) {
    const bool had = followerPtr != nullptr;
    followerPtr = f;
    if (had == (f != nullptr)) return;
    if (had)
        --followedBelow;
    else
        ++followedBelow;
    AddFollowedAbove(1, !had);
}

// Adds (or removes) `count` followed transforms to the counts of every transform above.
void Transform::AddFollowedAbove(uint32_t count, bool add) {
    if (count == 0) return;
    for (Transform* t = parentTransform; t; t = t->parentTransform)
        t->followedBelow = add ? t->followedBelow + count : t->followedBelow - count;
}

void Transform::TakeChanged(std::vector<Transform*>& out) {
    out.clear();
    out.swap(changedList);
    // Clearing the slots lets the next Touch list these transforms again and stops their
    // destructors from writing into the new list.
    for (Transform* t : out)
        if (t) t->changedSlot = -1;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPos = p;
    Touch();
}
void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalized on every write so that repeated multiplication, as in Rotate, does not build up
    // length error.
    localRot = glm::normalize(q);
    Touch();
}
void Transform::SetLocalScale(const Vector3& s) {
    localScl = s;
    Touch();
}
Vector3 Transform::localEulerAngles() const { return QuaternionToEuler(localRot); }
void Transform::SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(EulerToQuaternion(degrees)); }

// If nothing changed anywhere since the last check, the cache is returned without a walk.
// Otherwise the parent is brought up to date first, and the cache still stands if the own version,
// the parent and the parent's stamp all match. A recomputation takes a new stamp, which is how a
// change reaches descendants: moving a grandparent gives it a new stamp, so the parent recomputes,
// and then this transform does.
const Transform::WorldPose& Transform::World() const {
    if (world.checkedAt == changeCount) return world;
    const WorldPose* above = parentTransform ? &parentTransform->World() : nullptr;
    // Stamps handed out start at 1, so 0 can stand for having no parent.
    const uint64_t aboveStamp = above ? above->stamp : 0;
    world.checkedAt = changeCount;
    if (world.ownVersion == version && world.parent == parentTransform && world.parentStamp == aboveStamp)
        return world;
    // Applied right to left: a point is scaled, then rotated, then moved.
    const Matrix4 local =
        glm::translate(Matrix4(1.0f), localPos) * glm::mat4_cast(localRot) * glm::scale(Matrix4(1.0f), localScl);
    world.matrix = above ? above->matrix * local : local;
    world.rotation = above ? above->rotation * localRot : localRot;
    world.scale = above ? above->scale * localScl : localScl;
    world.ownVersion = version;
    world.parent = parentTransform;
    world.parentStamp = aboveStamp;
    world.stamp = ++lastWorldStamp;
    return world;
}

Vector3 Transform::position() const {
    return Vector3(World().matrix[3]);
}

Vector3 Transform::LocalPointFor(const Vector3& world) const {
    return parentTransform ? parentTransform->InverseTransformPoint(world) : world;
}

Quaternion Transform::LocalRotationFor(const Quaternion& world) const {
    // World rotation is parent * local, so the parent's inverse on the left leaves the local part.
    return parentTransform ? glm::inverse(parentTransform->rotation()) * world : world;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(LocalPointFor(p));
}

Quaternion Transform::rotation() const {
    return World().rotation;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(LocalRotationFor(q));
}

Vector3 Transform::eulerAngles() const { return QuaternionToEuler(rotation()); }
void Transform::SetEulerAngles(const Vector3& degrees) { SetRotation(EulerToQuaternion(degrees)); }

Vector3 Transform::lossyScale() const {
    return World().scale;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // The same values SetPosition then SetRotation would store (neither reads this
    // transform's own pose), counted as one change.
    localPos = LocalPointFor(p);
    localRot = glm::normalize(LocalRotationFor(q));
    Touch();
}

void Transform::SetPositionAndRotationFromFollower(const Vector3& p, const Quaternion& q) {
    // With no followed transform counted here, Touch lists nothing; the count is back
    // before anything else can read it.
    const uint32_t counted = followedBelow;
    followedBelow = 0;
    SetPositionAndRotation(p, q);
    followedBelow = counted;
}

Matrix4 Transform::localToWorldMatrix() const {
    return World().matrix;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return Vector3(World().matrix * glm::vec4(p, 1.0f));
}

// Undoes the chain from the root down, at each level removing position, then rotation, then scale.
// With an unrotated parent at x = 10 and this transform at local x = 2 with scale 2, world x = 16
// becomes 6, then 4, then 2. An axis with zero scale gives 0 instead of a division by zero.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = parentTransform ? parentTransform->InverseTransformPoint(p) : p;
    Vector3 unrotated = glm::inverse(localRot) * (inParent - localPos);
    return Vector3(localScl.x != 0 ? unrotated.x / localScl.x : 0, localScl.y != 0 ? unrotated.y / localScl.y : 0,
                   localScl.z != 0 ? unrotated.z / localScl.z : 0);
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
    Quaternion q = EulerToQuaternion(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self) SetLocalRotation(localRot * q);
    else SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target at this position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    dir = glm::normalize(dir);
    // Build the basis of a left-handed frame whose +Z is `dir`.
    Vector3 right = glm::cross(worldUp, dir);
    // When `dir` is parallel to worldUp the cross product vanishes, so the X axis takes its place:
    // looking along (0, 1, 0) gives right = (0, 0, 1).
    if (glm::length(right) < 1e-6f) right = glm::cross(Vector3(1, 0, 0), dir);
    right = glm::normalize(right);
    Vector3 up = glm::cross(dir, right);
    glm::mat3 basis(right, up, dir);
    SetRotation(glm::quat_cast(basis));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parentTransform) t = t->parentTransform;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return childList[static_cast<size_t>(index)];
}

// "Gun/Tip" looks for a child "Gun", then for "Tip" among its children. The first child with a
// matching name is taken with no backtracking, so a second "Gun" is not searched. An empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* k : cur->childList)
            if (k->gameObject()->name == part) {
                next = k;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parentTransform) return 0;
    auto& sib = parentTransform->childList;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parentTransform) return;
    auto& sib = parentTransform->childList;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The index counts positions after removal: in A, B, C, moving A to 1 gives B, A, C. The clamp
    // also turns the full count passed by SetAsLastSibling into the last place.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parentTransform) SetSiblingIndex(static_cast<int>(parentTransform->childList.size()));
}

// A transform counts as a child of itself, which SetParent relies on to refuse itself as parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parentTransform)
        if (t == other) return true;
    return false;
}

// Raising changeCount makes cached poses get checked again, and the changed parent pointer then
// forces a recomputation. The follower counts are removed while the link to the old ancestors
// still exists.
void Transform::Detach() {
    if (!parentTransform) return;
    ++changeCount;
    AddFollowedAbove(followedBelow, false);
    auto& sib = parentTransform->childList;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parentTransform = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parentTransform) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot make a transform a child of itself or of its own descendant");
        return;
    }
    // Read before Detach, while the old parent still contributes to the world pose.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Detach();
    if (newParent) {
        parentTransform = newParent;
        newParent->childList.push_back(this);
        AddFollowedAbove(followedBelow, true);
        GameObject* go = gameObject();
        // A subtree takes the scene of its new parent; one moved to the root keeps its scene.
        if (go->SceneHandle() != newParent->gameObject()->SceneHandle() && !go->IsTemplate())
            ObjectStore::SetSceneRecursive(go, newParent->gameObject()->SceneHandle());
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // The parent's scale is divided out: world scale 6 under a parent of 2 is stored as 3.
        // Where the parent's scale is 0, the world value is stored unchanged.
        Vector3 ps = parentTransform ? parentTransform->lossyScale() : Vector3(1);
        SetLocalScale(Vector3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                              ps.z != 0 ? ws.z / ps.z : ws.z));
    } else {
        // The local values stay but the world pose may not, so the version must rise here; the
        // other branch gets this from its setters.
        Touch();
    }
    if (!gameObject()->IsTemplate()) CoreContext::Current().objects.RefreshTree(gameObject());
}

} // namespace engine
