// The physics world's invariants, checked by the validate build after every frame. Between
// restructures (structureDirty, a body's dirty flag) some records wait to be rebuilt: those
// checks hold only once the world is in order again.
#include "engine/core/GameObject.h"
#include "engine/log/Assert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

#include <fmt/format.h>

#include <unordered_set>

namespace engine::detail {

namespace {

[[maybe_unused]] std::string NameOf(const Component* c) {
    return c ? "\"" + c->name() + "\"" : std::string("a missing component");
}

} // namespace

void PhysicsWorldImpl::Validate() const {
    std::unordered_set<const PhysicsBody*> known;
    for (const auto& b : bodies) {
        known.insert(b.get());
        const std::string who = NameOf(b->component);
        ENGINE_ASSERT(b->link && b->link->record == b.get(),
                      fmt::format("PhysicsWorld: the body of {} is not the one its Rigidbody links to", who));
        auto it = bodyByObject.find(b->component->gameObject());
        ENGINE_ASSERT(it != bodyByObject.end() && it->second == b.get(),
                      fmt::format("PhysicsWorld: the body of {} is missing from the object map", who));
        ENGINE_ASSERT(b->owner == b.get(),
                      fmt::format("PhysicsWorld: the body of {} is not its own owner", who));
        for (const ColliderSlot* part : b->parts)
            ENGINE_ASSERT(
                part->owner == b.get() && part->inCompound,
                fmt::format("PhysicsWorld: a part of the body of {} belongs to another owner", who));
    }
    ENGINE_ASSERT(bodyByObject.size() == bodies.size(),
                  fmt::format("PhysicsWorld: the object map holds {} bodies, the world {}",
                              bodyByObject.size(), bodies.size()));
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
        ENGINE_ASSERT(!s->inCompound || s->owner,
                      fmt::format("PhysicsWorld: the collider on {} is a part of no body", who));
        if (structureDirty || s->dirty) continue;
        if (s->inCompound && !s->owner->dirty) {
            const auto& parts = s->owner->parts;
            ENGINE_ASSERT(
                std::find(parts.begin(), parts.end(), s.get()) != parts.end(),
                fmt::format("PhysicsWorld: the collider on {} is missing from its body's parts", who));
        }
        ENGINE_ASSERT(s->inCompound || s->object,
                      fmt::format("PhysicsWorld: the static collider on {} has no collision object", who));
    }
    for (const auto& j : joints) {
        const std::string who = NameOf(j->component);
        ENGINE_ASSERT(
            j->link && j->link->record == j.get(),
            fmt::format("PhysicsWorld: the record of the joint on {} is not the one it links to", who));
        ENGINE_ASSERT((!j->a || known.count(j->a)) && (!j->b || known.count(j->b)),
                      fmt::format("PhysicsWorld: the joint on {} holds a body that is not registered", who));
        ENGINE_ASSERT(!j->constraint == !j->a,
                      fmt::format("PhysicsWorld: the joint on {} has a constraint without its body", who));
    }
    std::unordered_set<const PhysicsBody*> written;
    int depth = 0;
    for (const PhysicsBody* b : writeOrder) {
        ENGINE_ASSERT(known.count(b), "PhysicsWorld: the write order holds a body that is not registered");
        ENGINE_ASSERT(written.insert(b).second, "PhysicsWorld: the write order holds a body twice");
        ENGINE_ASSERT(b->depth >= depth, "PhysicsWorld: the write order puts a child before its parent");
        depth = b->depth;
    }
    ENGINE_ASSERT(structureDirty || writeOrder.size() == bodies.size(),
                  fmt::format("PhysicsWorld: the write order holds {} bodies, the world {}",
                              writeOrder.size(), bodies.size()));
}

} // namespace engine::detail
