/*
 * Compares the collider pairs touching after a step with those remembered from before, and calls
 * the enter and exit hooks on the components of both sides. Update merges first, so the sorted
 * pairs already hold the new state when the pending events go out. Hooks may remove colliders
 * meanwhile: RemoveCollider then erases pairs and marks pending exits as done, and delivery looks
 * each entering pair up again. A pair's entered flag is set just before its enter goes out, and a
 * pair without it gets no exit.
 */
#include "engine/physics/detail/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collision.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine::detail {

namespace {

uint32_t LowSerial(uint64_t key) {
    return static_cast<uint32_t>(key >> 32);
}
uint32_t HighSerial(uint64_t key) {
    return static_cast<uint32_t>(key & 0xFFFFFFFFu);
}

// Calls `call` on each enabled component of the collider's object, then of its body's
// object when that is another one. Exceptions stop at each call, as for other hooks.
template <class F> void ForEachReceiver(Collider* self, Rigidbody* body, const char* hook, F&& call) {
    // The receivers are gathered as Refs before the first call, because a hook may add or destroy
    // components and so change the lists being walked.
    std::vector<Ref<Component>> receivers;
    auto collect = [&](GameObject* g) {
        for (const auto& c : g->Components())
            receivers.emplace_back(c.get());
    };
    collect(self->gameObject());
    // A body on the collider's own object is skipped here, or its components would be called
    // twice.
    if (body && body->gameObject() != self->gameObject()) collect(body->gameObject());
    for (auto& r : receivers) {
        Component* c = r.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // The id is taken before the call, since the hook may destroy its own component. The
        // handler asks Find first and touches c only if it still exists.
        ObjectId id = c->Id();
        try {
            call(c);
        } catch (const std::exception& ex) {
            std::string who = Object::Find(id) ? fmt::format("{} on \"{}\"", c->TypeName(), c->name())
                                               : std::string("a destroyed component");
            Log::Error(fmt::format("Exception in {} of {}: {}", hook, who, ex.what()));
        } catch (...) {
            Log::Error(fmt::format("Unknown exception in {}", hook));
        }
    }
}

// Describes the touch as `self` sees it. Stored normals point from b toward a, so side a takes
// them as they are and side b flipped: on both sides they point from the other collider toward
// self.
Collision MakeCollision(Collider* self, Collider* other, Rigidbody* otherBody,
                        const Vector3& relativeVelocity, const std::vector<ContactData>& contacts,
                        bool flipNormals) {
    Collision c;
    GameObject* go = otherBody ? otherBody->gameObject() : other->gameObject();
    c.gameObject = go;
    c.transform = go->transform();
    c.collider = other;
    c.rigidbody = otherBody;
    c.relativeVelocity = relativeVelocity;
    c.contacts.reserve(contacts.size());
    for (const ContactData& d : contacts)
        c.contacts.push_back({d.point, flipNormals ? -d.normal : d.normal, d.separation, self, other});
    return c;
}

void DeliverSide(bool trigger, bool enter, Collider* self, Rigidbody* selfBody, Collider* other,
                 Rigidbody* otherBody, const Vector3& relativeVelocity,
                 const std::vector<ContactData>& contacts, bool flipNormals) {
    if (trigger) {
        const char* hook = enter ? "OnTriggerEnter" : "OnTriggerExit";
        ForEachReceiver(self, selfBody, hook, [&](Component* c) {
            if (enter)
                c->OnTriggerEnter(other);
            else
                c->OnTriggerExit(other);
        });
        return;
    }
    Collision collision = MakeCollision(self, other, otherBody, relativeVelocity, contacts, flipNormals);
    const char* hook = enter ? "OnCollisionEnter" : "OnCollisionExit";
    ForEachReceiver(self, selfBody, hook, [&](Component* c) {
        if (enter)
            c->OnCollisionEnter(collision);
        else
            c->OnCollisionExit(collision);
    });
}

} // namespace

// The smaller serial fills the upper 32 bits, so Key(7, 3) and Key(3, 7) both give 3 * 2^32 + 7.
// Sorting by key therefore orders pairs by their earlier collider, then by the later one.
uint64_t ContactTracker::Key(uint32_t serialA, uint32_t serialB) {
    if (serialA > serialB) std::swap(serialA, serialB);
    return (static_cast<uint64_t>(serialA) << 32) | serialB;
}

bool ContactTracker::IsTouching(uint64_t key) const {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs.end() && it->key == key;
}

// The cursor does not move back, so a key smaller than the one asked before could be missed. It
// stops on a match without passing it.
bool ContactTracker::IsTouching(uint64_t key, size_t& cursor) const {
    while (cursor < pairs.size() && pairs[cursor].key < key)
        ++cursor;
    return cursor < pairs.size() && pairs[cursor].key == key;
}

// The pointer holds only until `pairs` next changes.
ContactTracker::Pair* ContactTracker::FindPair(uint64_t key) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                               [](const Pair& p, uint64_t k) { return p.key < k; });
    return it != pairs.end() && it->key == key ? &*it : nullptr;
}

void ContactTracker::Update(std::vector<Touch>& touches) {
    Merge(touches);
    DeliverPending();
}

// Walks the old pairs and the new touches together (both sorted by key): keys only in
// the touches begin (enter), keys only in the old pairs end (exit).
void ContactTracker::Merge(std::vector<Touch>& touches) {
    std::vector<Event> exits, enters;
    merged.clear();
    size_t i = 0, j = 0;
    while (i < pairs.size() || j < touches.size()) {
        // With old keys 2, 5 and new keys 5, 9: 2 is taken as old and exits, 5 is neither and
        // stays, 9 is taken as new and enters. Once one list has run out, the rest of the other is
        // taken.
        bool takeOld = j == touches.size() || (i < pairs.size() && pairs[i].key < touches[j].key);
        bool takeNew = i == pairs.size() || (j < touches.size() && touches[j].key < pairs[i].key);
        if (takeOld) {
            Event e;
            e.pair = pairs[i++];
            // A pair whose enter was not delivered ends silently, so receivers don't see an exit
            // without its enter.
            if (e.pair.entered) exits.push_back(std::move(e));
        } else if (takeNew) {
            Touch& t = touches[j++];
            Pair p{t.key, t.a, t.b, t.bodyA, t.bodyB, t.trigger, false};
            merged.push_back(p);
            Event e;
            e.enter = true;
            e.pair = p;
            e.velocityA = t.velocityA;
            e.velocityB = t.velocityB;
            e.contacts = std::move(t.contacts);
            enters.push_back(std::move(e));
        } else {
            // The old record is kept, not rebuilt from the touch, so that its entered flag
            // survives.
            merged.push_back(pairs[i++]);
            ++j;
        }
    }
    // Swapped in before delivery, so that hooks which ask for or remove pairs meet the new state.
    pairs.swap(merged);
    pending = std::move(exits);
    for (auto& e : enters)
        pending.push_back(std::move(e));
}

void ContactTracker::DeliverPending() {
    // Delivery may add or remove colliders (and so touch `pending` through RemoveCollider):
    // walk by index and re-check each event before it goes out.
    for (size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].done) continue;
        // Marked before the hooks run, so a RemoveCollider called from one of them does not send
        // the same exit again.
        pending[i].done = true;
        if (pending[i].enter) {
            Pair* p = FindPair(pending[i].pair.key);
            if (!p || p->entered) continue; // ended (collider removed) before its enter went out
            p->entered = true;
        }
        // Delivered from a copy, because hooks can change `pending` while the event is still in
        // use.
        Event e = pending[i];
        Deliver(e);
    }
    pending.clear();
}

void ContactTracker::Deliver(const Event& e) {
    const Pair& p = e.pair;
    Collider* a = p.a.Get();
    Collider* b = p.b.Get();
    if (!a || !b) return;
    // Each side gets the other's velocity minus its own: with a moving at (1, 0, 0) and b at rest,
    // a is told (-1, 0, 0) and b (1, 0, 0).
    DeliverSide(p.trigger, e.enter, a, p.bodyA.Get(), b, p.bodyB.Get(), e.velocityB - e.velocityA, e.contacts,
                false);
    // The hooks of the first side may have destroyed either collider, so both are looked up again.
    a = p.a.Get();
    b = p.b.Get();
    if (!a || !b) return;
    DeliverSide(p.trigger, e.enter, b, p.bodyB.Get(), a, p.bodyA.Get(), e.velocityA - e.velocityB, e.contacts,
                true);
}

// Only the side that stays is told. The exit carries no contacts and zero velocity, so there are
// no normals to flip.
void ContactTracker::DeliverExitToOtherSide(const Pair& p, uint32_t removedSerial) {
    bool removedIsA = LowSerial(p.key) == removedSerial;
    Collider* removed = (removedIsA ? p.a : p.b).Get();
    Collider* other = (removedIsA ? p.b : p.a).Get();
    if (!removed || !other) return;
    Rigidbody* otherBody = (removedIsA ? p.bodyB : p.bodyA).Get();
    Rigidbody* removedBody = (removedIsA ? p.bodyA : p.bodyB).Get();
    DeliverSide(p.trigger, false, other, otherBody, removed, removedBody, Vector3(0), {}, false);
}

void ContactTracker::RemoveCollider(uint32_t serial) {
    std::vector<Pair> ended;
    // The pairs are erased before any hook runs, and the exits go out from a local list, so hooks
    // can change the tracker without upsetting this walk.
    std::erase_if(pairs, [&](const Pair& p) {
        bool mine = LowSerial(p.key) == serial || HighSerial(p.key) == serial;
        if (mine && p.entered) ended.push_back(p);
        return mine;
    });
    // Exits of this step not yet delivered go out now, while the collider still exists.
    for (size_t i = 0; i < pending.size(); ++i) {
        Event& e = pending[i];
        uint64_t k = e.pair.key;
        // Enters are left alone: their pair is now gone from `pairs`, so DeliverPending drops
        // them.
        if (e.done || e.enter || (LowSerial(k) != serial && HighSerial(k) != serial)) continue;
        e.done = true;
        ended.push_back(e.pair);
    }
    for (const Pair& p : ended)
        DeliverExitToOtherSide(p, serial);
}

void ContactTracker::Clear() {
    pairs.clear();
    pending.clear();
}

} // namespace engine::detail
