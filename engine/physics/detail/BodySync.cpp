// One physics step's traffic with Bullet: transforms that code moved go in before the step
// (and before every query), dynamic bodies' poses come back out after it, parents first.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/detail/ShapeBuilder.h"

namespace engine::detail {

bool PhysicsWorldImpl::PartsChanged(PhysicsBody& b) {
    const Transform* t = b.component->transform();
    for (size_t i = 0; i < b.parts.size(); ++i) {
        const Collider& c = *b.parts[i]->component;
        if (c.gameObject()->layer() != b.parts[i]->layer) return true;
        if (c.transform() == t) continue;
        uint64_t h = PoseHash(c.transform(), t);
        if (h == b.partHashes[i]) continue;
        if (FindOwner(c) != &b || AbsScale(c.transform()) != b.partScales[i]) return true;
        b.partHashes[i] = h;
        Wake(&b);
        if (b.compound) {
            auto* compound = static_cast<btCompoundShape*>(b.shape.get());
            compound->updateChildTransform(static_cast<int>(i), PartPose(t, c), true);
        } else {
            btTransform rel = PartPose(t, c);
            b.shapeOffset = FromBt(rel.getOrigin());
            b.shapeRotation = FromBt(rel.getRotation());
            b.poseHash = 0; // re-place the body below
        }
    }
    return false;
}

void PhysicsWorldImpl::PushBody(PhysicsBody& b) {
    if (!b.inWorld) return;
    if (PartsChanged(b)) {
        b.dirty = structureDirty = true;
        return;
    }
    const Transform* t = b.component->transform();
    uint64_t h = PoseHash(t);
    if (h == b.poseHash) return;
    b.poseHash = h;
    for (size_t i = 0; i < b.parts.size(); ++i)
        if (AbsScale(b.parts[i]->component->transform()) != b.partScales[i]) {
            b.dirty = structureDirty = true;
            return;
        }
    btTransform pose = BodyPose(b);
    b.rb->setWorldTransform(pose);
    // A kinematic body keeps its previous pose as the interpolation start, so that
    // Bullet derives its follow velocity and pushes what it meets.
    if (b.dynamic) b.rb->setInterpolationWorldTransform(pose);
    world.updateSingleAabb(b.rb.get());
    Wake(&b);
    b.written = false;
}

void PhysicsWorldImpl::PushCollider(ColliderSlot& s) {
    if (!s.object) return;
    Collider& c = *s.component;
    if (c.gameObject()->layer() != s.layer) {
        s.dirty = structureDirty = true;
        return;
    }
    uint64_t h = PoseHash(c.transform());
    if (h == s.poseHash) return;
    s.poseHash = h;
    if (FindOwner(c) != s.owner || AbsScale(c.transform()) != s.builtScale) {
        s.dirty = structureDirty = true;
        return;
    }
    WakeAround(*s.object);
    s.object->setWorldTransform(ShapeWorldPose(c, c.Shape()));
    world.updateSingleAabb(s.object.get());
    WakeAround(*s.object);
}

void PhysicsWorldImpl::Sync() {
    // Rays are cast many times a frame; most find nothing moved since the last one.
    if (!structureDirty && !jointsPending && syncedAt == Transform::AnyVersion()) return;
    for (int pass = 0; pass < 3; ++pass) {
        if (structureDirty) Restructure();
        for (auto& b : bodies)
            PushBody(*b);
        for (auto& s : colliders)
            PushCollider(*s);
        if (!structureDirty) break;
    }
    if (jointsPending) {
        jointsPending = false;
        for (auto& j : joints)
            if (!j->constraint) TryBuildJoint(*j);
    }
    syncedAt = Transform::AnyVersion();
}

// Bullet masks torques by the angular factor, but the inertia of a turning body couples
// the axes: drop the little spin that leaks into a frozen axis.
void PhysicsWorldImpl::ClearFrozenSpin() {
    for (auto& b : bodies) {
        if (!b->inWorld || !b->dynamic) continue;
        const btVector3& f = b->rb->getAngularFactor();
        if (f.x() * f.y() * f.z() == 0) b->rb->setAngularVelocity(b->rb->getAngularVelocity() * f);
    }
}

void PhysicsWorldImpl::WriteBack() {
    for (PhysicsBody* b : writeOrder) {
        // A sleeping body has not moved since it was last written.
        if (!b->inWorld || !b->dynamic || (b->written && !b->rb->isActive())) continue;
        btTransform t = b->rb->getWorldTransform() * Pose(b->shapeOffset, b->shapeRotation).inverse();
        Vector3 p = FromBt(t.getOrigin());
        Quaternion q = FromBt(t.getRotation());
        if (b->written && p == b->lastPosition && q == b->lastRotation) continue;
        b->component->transform()->SetPositionAndRotation(p, q);
        b->written = true;
        b->lastPosition = p;
        b->lastRotation = q;
    }
    for (PhysicsBody* b : writeOrder)
        if (b->inWorld && b->dynamic && b->rb->isActive()) b->poseHash = PoseHash(b->component->transform());
}

void PhysicsWorldImpl::Step(float dt) {
    Sync();
    for (auto& b : bodies)
        if (b->inWorld) b->preStepVelocity = FromBt(b->rb->getLinearVelocity());
    world.stepSimulation(dt, 0, dt);
    ClearFrozenSpin();
    WriteBack();
    BuildTouches();
    tracker.Update(touches);
}

} // namespace engine::detail
