// The physics world's invariants, checked by the validate build after every frame. Between
// restructures (structureDirty, a body's dirty flag) some records wait to be rebuilt: those
// checks hold only once the world is in order again.
#include "engine/core/GameObject.h"
#include "engine/log/Assert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/detail/ShapeBuilder.h"

#include <fmt/format.h>

#include <unordered_set>

namespace engine::detail {

namespace {

// A null component gives a fixed phrase instead of a quoted name, so a failing check can still
// word its message.
[[maybe_unused]] std::string NameOf(const Component* c) {
    return c ? "\"" + c->name() + "\"" : std::string("a missing component");
}

} // namespace

// The order of the loops matters: the body loop fills `known`, and the collider, joint and write
// order checks then look raw body pointers up in it.
void PhysicsWorldImpl::Validate() const {
    std::unordered_set<const PhysicsBody*> known;
    for (const auto& b : bodies) {
        known.insert(b.get());
        const std::string who = NameOf(b->component);
        // The link is followed both ways, from record to component link and back to the same
        // record, and a null link fails before it is read.
        ENGINE_ASSERT(b->link && b->link->record == b.get(),
                      fmt::format("PhysicsWorld: the body of {} is not the one its Rigidbody links to", who));
        // This proves each body is in the map under its own object. The size comparison after the
        // loop covers the other direction: with 3 bodies and 4 entries every lookup here passes,
        // and only the sizes show the leftover entry.
        auto it = bodyByObject.find(b->component->gameObject());
        ENGINE_ASSERT(it != bodyByObject.end() && it->second == b.get(),
                      fmt::format("PhysicsWorld: the body of {} is missing from the object map", who));
        ENGINE_ASSERT(b->owner == b.get(),
                      fmt::format("PhysicsWorld: the body of {} is not its own owner", who));
        // Membership is tested from the body's side here, even while a restructure waits. The
        // reverse, that a part is in its owner's list, is tested in the collider loop once things
        // have settled.
        for (const ColliderSlot* part : b->parts)
            ENGINE_ASSERT(
                part->owner == b.get() && part->inCompound,
                fmt::format("PhysicsWorld: a part of the body of {} belongs to another owner", who));
    }
    ENGINE_ASSERT(bodyByObject.size() == bodies.size(),
                  fmt::format("PhysicsWorld: the object map holds {} bodies, the world {}",
                              bodyByObject.size(), bodies.size()));
    // Serials are handed out from 1, so 0 lets the first collider pass. The comparison is strict:
    // 1, 2, 5 passes, since gaps are fine, while 1, 5, 5 fails.
    uint32_t lastSerial = 0;
    for (const auto& s : colliders) {
        const std::string who = NameOf(s->component);
        ENGINE_ASSERT(
            s->link && s->link->record == s.get(),
            fmt::format("PhysicsWorld: the record of the collider on {} is not the one it links to", who));
        ENGINE_ASSERT(s->serial > lastSerial,
                      fmt::format("PhysicsWorld: the collider on {} is out of registration order", who));
        lastSerial = s->serial;
        ENGINE_ASSERT(
            !s->owner || known.count(s->owner),
            fmt::format("PhysicsWorld: the collider on {} belongs to a body that is not registered", who));
        // The converse is allowed: a collider may have an owner without being in its compound. The
        // parts lookup below reads the owner of a compound part, so it relies on this rule.
        ENGINE_ASSERT(!s->inCompound || s->owner,
                      fmt::format("PhysicsWorld: the collider on {} is a part of no body", who));
        // The checks above hold at any time; those below need a finished rebuild of this collider.
        if (structureDirty || s->dirty) continue;
        // A dirty owner excuses only the list lookup; the collision object check after it still
        // runs.
        if (s->inCompound && !s->owner->dirty) {
            const auto& parts = s->owner->parts;
            ENGINE_ASSERT(
                std::find(parts.begin(), parts.end(), s.get()) != parts.end(),
                fmt::format("PhysicsWorld: the collider on {} is missing from its body's parts", who));
        }
        // A compound part is represented by its body's object, so only a collider outside a
        // compound must have its own.
        ENGINE_ASSERT(s->inCompound || s->object,
                      fmt::format("PhysicsWorld: the static collider on {} has no collision object", who));
    }
    for (const auto& j : joints) {
        const std::string who = NameOf(j->component);
        ENGINE_ASSERT(
            j->link && j->link->record == j.get(),
            fmt::format("PhysicsWorld: the record of the joint on {} is not the one it links to", who));
        // Either end may be null; only a body that is set has to be registered.
        ENGINE_ASSERT((!j->a || known.count(j->a)) && (!j->b || known.count(j->b)),
                      fmt::format("PhysicsWorld: the joint on {} holds a body that is not registered", who));
        // Both must be set or both null, so a body without a constraint fails as well. `b` plays
        // no role in this rule.
        ENGINE_ASSERT(!j->constraint == !j->a,
                      fmt::format("PhysicsWorld: the joint on {} has a constraint without its body", who));
    }
    std::unordered_set<const PhysicsBody*> written;
    int depth = 0;
    for (const PhysicsBody* b : writeOrder) {
        ENGINE_ASSERT(known.count(b), "PhysicsWorld: the write order holds a body that is not registered");
        ENGINE_ASSERT(written.insert(b).second, "PhysicsWorld: the write order holds a body twice");
        // Depths may repeat but not fall: 0, 0, 1, 2 passes, 0, 2, 1 fails. Siblings can therefore
        // stand in any order.
        ENGINE_ASSERT(b->depth >= depth, "PhysicsWorld: the write order puts a child before its parent");
        depth = b->depth;
    }
    // As entries are registered and unique, equal sizes mean every body is written exactly once.
    ENGINE_ASSERT(structureDirty || writeOrder.size() == bodies.size(),
                  fmt::format("PhysicsWorld: the write order holds {} bodies, the world {}",
                              writeOrder.size(), bodies.size()));
    ValidateFollowers();
}

namespace {

// True when `t` or a transform above it, up to (not including) `stop`, is on the change list.
// (Only the checks use it: builds without them leave it out.)
[[maybe_unused]] bool ListedOnTheWay(const std::unordered_set<const Transform*>& listed, const Transform* t, const Transform* stop) {
    // `t` itself is tested first, and a null `stop` takes the walk to the root. When `t` equals
    // `stop` nothing is tested and the answer is false.
    for (; t && t != stop; t = t->parent())
        if (listed.count(t)) return true;
    return false;
}

} // namespace

// Change tracking: every record hangs on its transform's follower, and a record whose
// transforms changed since Bullet last got its pose is found from the change list.
void PhysicsWorldImpl::ValidateFollowers() const {
    // A transform with a body and two colliders adds 3. Since the loops below find every record on
    // its own transform, an equal total rules out stale or doubled entries.
    size_t entries = 0;
    for (const auto& [t, f] : followers) {
        ENGINE_ASSERT(t->follower() == f.get(),
                      fmt::format("PhysicsWorld: the transform of {} does not carry its records",
                                  NameOf(t)));
        entries += (f->body ? 1 : 0) + f->colliders.size();
    }
    ENGINE_ASSERT(entries == bodies.size() + colliders.size(),
                  fmt::format("PhysicsWorld: the transforms carry {} records, the world holds {}", entries,
                              bodies.size() + colliders.size()));
    const std::vector<Transform*>& changedNow = Transform::Changed();
    const std::unordered_set<const Transform*> listed(changedNow.begin(), changedNow.end());
    for (const auto& b : bodies) {
        const Transform* t = b->component->transform();
        const TransformFollower* f = t->follower();
        ENGINE_ASSERT(f && f->body == b.get(),
                      fmt::format("PhysicsWorld: the transform of {} does not carry its body", NameOf(b->component)));
        if (structureDirty || b->dirty || !b->inWorld) continue;
        // The hash covers the chain up to the root, so a moved parent alters it although only the
        // parent may be listed; hence the search upwards.
        ENGINE_ASSERT(PoseHash(t) == b->poseHash || ListedOnTheWay(listed, t, nullptr),
                      fmt::format("PhysicsWorld: {} moved but is not on the change list", NameOf(b->component)));
        // Only parts that already have a stored hash can be compared.
        for (size_t i = 0; i < b->parts.size() && i < b->partHashes.size(); ++i) {
            const Transform* pt = b->parts[i]->component->transform();
            // The hash stops short of the body's transform, so moving the whole body leaves it
            // unchanged. A part on the body's own transform has an empty chain and a constant
            // hash.
            ENGINE_ASSERT(PoseHash(pt, t) == b->partHashes[i] || ListedOnTheWay(listed, pt, t),
                          fmt::format("PhysicsWorld: the collider on {} moved within its body but is not on the change list",
                                      NameOf(b->parts[i]->component)));
        }
    }
    for (const auto& s : colliders) {
        const Transform* t = s->component->transform();
        const TransformFollower* f = t->follower();
        ENGINE_ASSERT(f && std::find(f->colliders.begin(), f->colliders.end(), s.get()) != f->colliders.end(),
                      fmt::format("PhysicsWorld: the transform of {} does not carry its collider", NameOf(s->component)));
        // Colliders without their own object have no separate pose to compare; compound parts were
        // covered through their body above.
        if (structureDirty || s->dirty || !s->object) continue;
        ENGINE_ASSERT(PoseHash(t) == s->poseHash || ListedOnTheWay(listed, t, nullptr),
                      fmt::format("PhysicsWorld: the collider on {} moved but is not on the change list",
                                  NameOf(s->component)));
    }
}

} // namespace engine::detail
