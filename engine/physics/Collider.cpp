/*
 * Ties a collider's settings to the physics world and answers geometric queries in world space.
 * OnEnable registers the collider, OnDisable unregisters it, and in between the setters report
 * changes through ShapeChanged, which does nothing while slot is empty. The queries bounds and
 * ContainsPoint do not ask the physics world: they work from Shape() and the current Transform, so
 * they also serve a collider that is not registered.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/log/Assert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <algorithm>

namespace engine {

namespace {

float MaxAbs(const Vector3& v) {
    return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)});
}

// The capsule's segment (between the cap centres) and radius in world space.
void CapsuleSegment(const Transform* t, const ColliderShape& s, Vector3& p0, Vector3& p1, float& radius) {
    int axis = std::clamp(s.direction, 0, 2);
    Vector3 scale = glm::abs(t->lossyScale());
    // The cross-section stays round, so the larger scale of the two other axes sets the radius:
    // scale (2, 3, 1) along Y gives across = 2.
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
    radius = std::abs(s.radius) * across;
    // The height includes the caps, so one radius comes off each half: height 2, radius 0.5 and
    // scale 1 leave 0.5 either side of the centre. When the height is below the diameter this is
    // 0, both ends meet and the shape is a sphere.
    float half = std::max(0.0f, std::abs(s.height) * scale[axis] * 0.5f - radius);
    Vector3 dir(0);
    dir[axis] = 1;
    Vector3 c = t->TransformPoint(s.center);
    Vector3 d = t->rotation() * dir * half;
    p0 = c - d;
    p1 = c + d;
}

} // namespace

// slot is left out of the copy because it stands for the original's own registration.
Collider::Collider(const Collider& o)
    : Behaviour(o), trigger(o.trigger), frictionValue(o.frictionValue), bouncinessValue(o.bouncinessValue) {}

Collider::~Collider() {
    ENGINE_ASSERT(!slot, "a Collider is destroyed only after OnDisable");
}

void Collider::OnEnable() {
    PhysicsWorld::Current().Impl().Register(*this, slot);
}

void Collider::OnDisable() {
    if (slot) PhysicsWorld::Current().Impl().Unregister(*slot.record);
}

void Collider::ShapeChanged() {
    if (slot) PhysicsWorld::Current().Impl().ShapeChanged(*slot.record);
}

void Collider::SetIsTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    ShapeChanged();
}

void Collider::SetFriction(float value) {
    frictionValue = std::max(value, 0.0f);
    ShapeChanged();
}

void Collider::SetBounciness(float value) {
    bouncinessValue = std::clamp(value, 0.0f, 1.0f);
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // The climb starts at the collider's own object and passes over a disabled or inactive
    // Rigidbody, so an active one further up can still own the collider.
    for (const Transform* t = transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->IsActiveAndEnabled()) return rb;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    ColliderShape s = Shape();
    const Transform* t = transform();
    Vector3 lo(0), hi(0);
    if (s.kind == ColliderShape::Kind::Box) {
        Vector3 h = glm::abs(s.size) * 0.5f;
        // Bits 0, 1 and 2 of i pick the signs of x, y and z: i = 5 gives (+h.x, -h.y, +h.z). All
        // eight corners are needed since under rotation any of them can be the extreme one.
        for (int i = 0; i < 8; ++i) {
            Vector3 corner = s.center + Vector3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
            Vector3 w = t->TransformPoint(corner);
            // The first corner seeds both limits; starting from the zero vectors would stretch the
            // box to the world origin.
            lo = i == 0 ? w : glm::min(lo, w);
            hi = i == 0 ? w : glm::max(hi, w);
        }
    } else if (s.kind == ColliderShape::Kind::Sphere) {
        Vector3 c = t->TransformPoint(s.center);
        Vector3 r(std::abs(s.radius) * MaxAbs(t->lossyScale()));
        lo = c - r;
        hi = c + r;
    } else {
        Vector3 p0, p1;
        float r;
        CapsuleSegment(t, s, p0, p1, r);
        lo = glm::min(p0, p1) - Vector3(r);
        hi = glm::max(p0, p1) + Vector3(r);
    }
    return Bounds{(lo + hi) * 0.5f, hi - lo};
}

bool Collider::ContainsPoint(const Vector3& p) const {
    ColliderShape s = Shape();
    const Transform* t = transform();
    if (s.kind == ColliderShape::Kind::Box) {
        // In local space a rotated box is axis-aligned, and the half lengths need no scaling
        // because the point has been brought back through the object's scale.
        Vector3 local = t->InverseTransformPoint(p) - s.center;
        Vector3 h = glm::abs(s.size) * 0.5f;
        return std::abs(local.x) <= h.x && std::abs(local.y) <= h.y && std::abs(local.z) <= h.z;
    }
    if (s.kind == ColliderShape::Kind::Sphere) {
        float r = std::abs(s.radius) * MaxAbs(t->lossyScale());
        return glm::length(p - t->TransformPoint(s.center)) <= r;
    }
    Vector3 p0, p1;
    float r;
    CapsuleSegment(t, s, p0, p1, r);
    Vector3 seg = p1 - p0;
    float len2 = glm::dot(seg, seg);
    // u is the place on the segment nearest to p, 0 at p0 and 1 at p1; clamping makes points
    // beyond an end measure from that cap's centre. For a sphere len2 is 0, and the test avoids
    // dividing by it.
    float u = len2 > 0 ? std::clamp(glm::dot(p - p0, seg) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (p0 + seg * u)) <= r;
}

} // namespace engine
