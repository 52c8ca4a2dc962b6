// The physics world's records: created when a component registers, destroyed when it
// leaves, and emptied all at once when the world shuts down first.
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/detail/SimulationSettings.h"

namespace engine::detail {

ColliderSlot::ColliderSlot() : PhysicsObject(Kind::Collider) {}
ColliderSlot::~ColliderSlot() = default;
PhysicsBody::PhysicsBody() : PhysicsObject(Kind::Body) {}
PhysicsBody::~PhysicsBody() = default;
JointSlot::JointSlot() = default;
JointSlot::~JointSlot() = default;

PhysicsWorldImpl::PhysicsWorldImpl() {
    simulation::ConfigureWorld(world);
}

// Components and transforms may outlive the world, so their links and follower pointers are
// cleared. Constraints go before the bodies they connect.
PhysicsWorldImpl::~PhysicsWorldImpl() {
    tracker.Clear();
    for (auto& [t, f] : followers)
        const_cast<Transform*>(t)->SetFollower(nullptr);
    for (auto& j : joints) {
        RemoveConstraint(*j);
        j->link->record = nullptr;
    }
    for (auto& b : bodies) {
        if (b->inWorld) world.removeRigidBody(b->rb.get());
        b->link->record = nullptr;
    }
    for (auto& c : colliders) {
        DestroyOwnObject(*c);
        c->link->record = nullptr;
    }
}

// Creates the record and the Bullet body but does not add it to the world; the next Sync does that
// through Restructure. A second body on the same object is refused and its link stays empty.
void PhysicsWorldImpl::Register(Rigidbody& r, BodyLink& link, const Vector3& velocity,
                                const Vector3& angularVelocity) {
    if (link) return;
    if (bodyByObject.count(r.gameObject())) {
        Log::Error("\"" + r.name() + "\" has more than one Rigidbody; only the first one moves it");
        return;
    }
    auto b = std::make_unique<PhysicsBody>();
    b->component = &r;
    b->link = &link;
    // A body is its own owner, so needsCollision sees it and the triggers below it as one thing
    // and skips the pair.
    b->owner = b.get();
    b->gameObject = r.gameObject();
    // A placeholder, since no parts are known yet; RebuildBody swaps in the real shape.
    b->shape = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(r.mass(), nullptr, b->shape.get());
    b->rb = std::make_unique<btRigidBody>(info);
    // Stored as the base type because colliders store theirs that way too, and a void pointer has
    // to be read back as the type it was stored as.
    b->rb->setUserPointer(static_cast<PhysicsObject*>(b.get()));
    simulation::ConfigureBody(*b->rb);
    b->rb->setWorldTransform(BodyPose(*b));
    b->rb->setLinearVelocity(ToBt(velocity));
    b->rb->setAngularVelocity(ToBt(angularVelocity));
    link.record = b.get();
    b->serial = nextBodySerial++;
    bodyByObject[r.gameObject()] = b.get();
    Follow(r.transform(), b.get(), nullptr);
    bodies.push_back(std::move(b));
    structureDirty = true;
}

// Removes every reference to the body before freeing it. Joints lose their constraint but keep
// their record, so Sync tries them again.
void PhysicsWorldImpl::Unregister(PhysicsBody& body) {
    PhysicsBody* b = &body;
    for (auto& j : joints)
        if (j->a == b || j->b == b) {
            RemoveConstraint(*j);
            jointsPending = true;
        }
    for (auto& s : colliders)
        if (s->owner == b) {
            // The part list dies with the body, so DetachPart is not needed. The dirty mark is:
            // with no other body above, owner and inCompound already match what UpdateOwnership
            // finds, and it would return without giving the collider an object of its own.
            s->owner = nullptr;
            s->inCompound = false;
            s->dirty = true;
        }
    if (b->inWorld) TakeOut(*b);
    b->link->record = nullptr;
    bodyByObject.erase(b->component->gameObject());
    Unfollow(b->component->transform(), b, nullptr);
    std::erase(writeOrder, b);
    std::erase_if(bodies, [b](const std::unique_ptr<PhysicsBody>& x) { return x.get() == b; });
    structureDirty = true;
}

void PhysicsWorldImpl::SettingsChanged(PhysicsBody& b) {
    const Rigidbody& r = *b.component;
    // A kinematic switch changes how Bullet files the body: take it out and put it back.
    if (b.dynamic == r.isKinematic()) {
        b.dirty = true;
        structureDirty = true;
        if (!r.isKinematic()) {
            // The velocity Bullet derived from following the transform must not fling the body
            // once it is dynamic.
            b.rb->setLinearVelocity(btVector3(0, 0, 0));
            b.rb->setAngularVelocity(btVector3(0, 0, 0));
        }
        return;
    }
    if (b.dynamic) SetMassProperties(b);
}

// Only records the collider; its owner and shape are worked out in the next Restructure, when
// bodies registered after it are known as well.
void PhysicsWorldImpl::Register(Collider& c, ColliderLink& link) {
    if (link) return;
    auto s = std::make_unique<ColliderSlot>();
    s->component = &c;
    s->link = &link;
    s->serial = nextSerial++;
    s->gameObject = c.gameObject();
    link.record = s.get();
    Follow(c.transform(), nullptr, s.get());
    colliders.push_back(std::move(s));
    structureDirty = true;
}

void PhysicsWorldImpl::Unregister(ColliderSlot& slot) {
    ColliderSlot* s = &slot;
    DetachPart(*s);
    DestroyOwnObject(*s);
    s->link->record = nullptr;
    Unfollow(s->component->transform(), nullptr, s);
    // Copied out because the slot is freed on the next line and the tracker still needs the
    // number.
    uint32_t serial = s->serial;
    std::erase_if(colliders, [s](const std::unique_ptr<ColliderSlot>& x) { return x.get() == s; });
    structureDirty = true;
    // Last: the other sides' exit handlers may change the world again.
    tracker.RemoveCollider(serial);
}

// Marks the slot so that UpdateOwnership does not return early, and the body so that it is
// rebuilt. The work waits for the next Sync, so several changes in a row cost one rebuild.
void PhysicsWorldImpl::ShapeChanged(ColliderSlot& s) {
    s.dirty = true;
    if (s.inCompound && s.owner) s.owner->dirty = true;
    structureDirty = true;
}

// The constraint is built in Sync, after pending bodies have been rebuilt.
void PhysicsWorldImpl::Register(Joint& j, JointLink& link) {
    if (link) return;
    auto s = std::make_unique<JointSlot>();
    s->component = &j;
    s->link = &link;
    link.record = s.get();
    joints.push_back(std::move(s));
    jointsPending = true;
}

void PhysicsWorldImpl::Unregister(JointSlot& slot) {
    JointSlot* s = &slot;
    RemoveConstraint(*s);
    s->link->record = nullptr;
    std::erase_if(joints, [s](const std::unique_ptr<JointSlot>& x) { return x.get() == s; });
}

// Sync builds only joints that have no constraint, so dropping the old one is what gets the new
// settings applied.
void PhysicsWorldImpl::JointChanged(JointSlot& s) {
    RemoveConstraint(s);
    s.warned = false;
    jointsPending = true;
}

} // namespace engine::detail
