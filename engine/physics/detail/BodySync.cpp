// One physics step's traffic with Bullet: transforms that code moved go in before the step
// (and before every query), dynamic bodies' poses come back out after it, parents first.
#include "engine/core/GameObject.h"
#include "engine/core/SameBits.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/detail/ShapeBuilder.h"

#include <algorithm>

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
            // The body's bounds changed with its shape: rays see the part at once.
            if (b.inWorld) world.updateSingleAabb(b.rb.get());
        } else {
            btTransform rel = PartPose(t, c);
            b.SetShapeFrame(FromBt(rel.getOrigin()), FromBt(rel.getRotation()));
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

void PhysicsWorldImpl::Follow(const Transform* t, PhysicsBody* b, ColliderSlot* s) {
    std::unique_ptr<TransformFollower>& f = followers[t];
    if (!f) {
        f = std::make_unique<TransformFollower>();
        const_cast<Transform*>(t)->SetFollower(f.get());
    }
    if (b) f->body = b;
    if (s) f->colliders.push_back(s);
}

void PhysicsWorldImpl::Unfollow(const Transform* t, const PhysicsBody* b, const ColliderSlot* s) {
    auto it = followers.find(t);
    if (it == followers.end()) return;
    TransformFollower& f = *it->second;
    if (b && f.body == b) f.body = nullptr;
    if (s) std::erase(f.colliders, s);
    if (f.body || !f.colliders.empty()) return;
    const_cast<Transform*>(t)->SetFollower(nullptr);
    followers.erase(it);
}

void PhysicsWorldImpl::Queue(PhysicsObject* o) {
    if (!o || o->queued) return;
    o->queued = true;
    if (o->kind == PhysicsObject::Kind::Body)
        movedBodies.push_back(static_cast<PhysicsBody*>(o));
    else
        movedColliders.push_back(static_cast<ColliderSlot*>(o));
}

void PhysicsWorldImpl::QueueBelow(const Transform& top) {
    // The world pose of everything below a changed transform changed with it; subtrees
    // without a record are skipped.
    walk.clear();
    walk.push_back(&top);
    while (!walk.empty()) {
        const Transform* t = walk.back();
        walk.pop_back();
        if (const TransformFollower* f = t->follower()) {
            Queue(f->body);
            for (ColliderSlot* s : f->colliders) {
                Queue(s);
                if (s->inCompound) Queue(s->owner); // a part moves within its body's shape
            }
        }
        for (const Transform* k : t->children())
            if (k->FollowedBelow() > 0) walk.push_back(k);
    }
}

namespace {

// Puts the queued records in registration order (the order of `all`, whose serials rise)
// and clears their marks: sorted when few, picked out of `all` when many moved (a battle
// writes back most of its bodies every step).
template <class Record>
void InRegistrationOrder(std::vector<Record*>& moved, const std::vector<std::unique_ptr<Record>>& all) {
    if (moved.size() * 4 < all.size()) {
        std::sort(moved.begin(), moved.end(), [](const Record* x, const Record* y) { return x->serial < y->serial; });
    } else {
        moved.clear();
        for (const auto& r : all)
            if (r->queued) moved.push_back(r.get());
    }
    for (Record* r : moved)
        r->queued = false;
}

} // namespace

void PhysicsWorldImpl::CollectMoved() {
    Transform::TakeChanged(changed);
    movedBodies.clear();
    movedColliders.clear();
    for (const Transform* t : changed)
        if (t) QueueBelow(*t);
    changed.clear();
    // Bullet is handed the moves in registration order, as a walk over every record would.
    InRegistrationOrder(movedBodies, bodies);
    InRegistrationOrder(movedColliders, colliders);
}

void PhysicsWorldImpl::Sync() {
    // Rays are cast many times a frame; most find nothing moved since the last one.
    if (!structureDirty && !jointsPending && !Transform::AnyChanged()) return;
    // Only records on or below a changed transform can be out of date: for every other one
    // the pushes below would find its pose hashes unchanged and do nothing.
    CollectMoved();
    for (int pass = 0; pass < 3; ++pass) {
        if (structureDirty) Restructure();
        for (PhysicsBody* b : movedBodies)
            PushBody(*b);
        for (ColliderSlot* s : movedColliders)
            PushCollider(*s);
        if (!structureDirty) break;
    }
    if (jointsPending) {
        jointsPending = false;
        for (auto& j : joints)
            if (!j->constraint) TryBuildJoint(*j);
    }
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

namespace {

// Whether a transform's records are current once the write-back is done, however the
// transforms above them moved: a body awake in the world has its hash taken again after
// every write, and a part of a body's shape moves with its body. A record with its own
// Bullet object (a trigger, a collider without a body), or a body asleep or kinematic,
// has to be pushed after what holds it moved.
bool CurrentAfterWriteBack(const TransformFollower& f) {
    if (f.body && !(f.body->inWorld && f.body->dynamic && f.body->rb->isActive())) return false;
    for (const ColliderSlot* s : f.colliders)
        if (!s->inCompound) return false;
    return true;
}

} // namespace

bool PhysicsWorldImpl::CurrentBelow(const Transform& top) {
    walk.clear();
    for (const Transform* k : top.children())
        if (k->FollowedBelow() > 0) walk.push_back(k);
    while (!walk.empty()) {
        const Transform* t = walk.back();
        walk.pop_back();
        if (const TransformFollower* f = t->follower(); f && !CurrentAfterWriteBack(*f)) return false;
        for (const Transform* k : t->children())
            if (k->FollowedBelow() > 0) walk.push_back(k);
    }
    return true;
}

bool PhysicsWorldImpl::WritesBackQuietly(const PhysicsBody& b) {
    // The next Sync would find every record on and below the body's transform current,
    // so its change needs no listing (a ragdoll's root carries its parts and balloons).
    if (!b.rb->isActive()) return false;
    const Transform* own = b.component->transform();
    const TransformFollower* f = own->follower();
    if (!f || !CurrentAfterWriteBack(*f)) return false;
    return own->FollowedBelow() == 1 || CurrentBelow(*own); // most bodies: nothing followed below
}

void PhysicsWorldImpl::WriteBack() {
    for (PhysicsBody* b : writeOrder) {
        // A sleeping body has not moved since it was last written.
        if (!b->inWorld || !b->dynamic || (b->written && !b->rb->isActive())) continue;
        // An awake body that did not move (a frozen part, one at rest before it sleeps)
        // would give the pose it gave last time.
        const btTransform& bullet = b->rb->getWorldTransform();
        if (b->written && b->lastBulletPoseKnown && SameBits(bullet, b->lastBulletPose)) continue;
        b->lastBulletPose = bullet;
        b->lastBulletPoseKnown = true;
        btTransform t = bullet * b->shapeFrameInverse;
        Vector3 p = FromBt(t.getOrigin());
        Quaternion q = FromBt(t.getRotation());
        if (b->written && p == b->lastPosition && q == b->lastRotation) continue;
        Transform* own = b->component->transform();
        if (WritesBackQuietly(*b))
            own->SetPositionAndRotationFromFollower(p, q);
        else
            own->SetPositionAndRotation(p, q);
        b->written = true;
        b->lastPosition = p;
        b->lastRotation = q;
    }
    // After every write: a body's hash covers the transforms above it, which may be bodies
    // written later in the loop when the order is out of date.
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
