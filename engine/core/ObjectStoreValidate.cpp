// The object store's invariants, checked by the validate build after every frame.
#include "engine/core/ObjectStore.h"

#include "engine/core/Transform.h"
#include "engine/log/Assert.h"

#include <fmt/format.h>

namespace engine {

namespace {

// Used only in assertion messages, so it may have no caller where ENGINE_ASSERT drops its
// arguments. It copes with a missing owner because it may be describing a broken component.
[[maybe_unused]] std::string Describe(const Component& c) {
    return fmt::format("{} on \"{}\"", c.TypeName(), c.gameObject() ? c.name() : std::string("no object"));
}

} // namespace

// Must run outside lifecycle hooks: objects in the middle of being destroyed are still listed with
// `dying` set and would fail the checks.
void ObjectStore::Validate() const {
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) {
            // FlushDestroyed compacts only when `holes` is set, so an empty slot without the flag
            // could stay for good.
            ENGINE_ASSERT(holes,
                          fmt::format("ObjectStore: object slot {} is empty but the store has no holes", i));
            continue;
        }
        ValidateObject(*objects[i], i);
    }
    for (size_t i = 0; i < components.size(); ++i) {
        if (!components[i]) {
            ENGINE_ASSERT(
                holes, fmt::format("ObjectStore: component slot {} is empty but the store has no holes", i));
            continue;
        }
        ValidateComponent(*components[i], i);
    }
    ValidateQueues();
}

void ObjectStore::ValidateObject(const GameObject& go, size_t index) const {
    // DestroyTree frees an object through this index, so a wrong one would free a different
    // object.
    ENGINE_ASSERT(go.storeIndex == index,
                  fmt::format("ObjectStore: object \"{}\" sits at {} but its slot index says {}", go.name,
                              index, go.storeIndex));
    ENGINE_ASSERT(!go.dying,
                  fmt::format("ObjectStore: object \"{}\" is still listed after its destruction", go.name));
    const Transform* t = go.transformComponent;
    ENGINE_ASSERT(t && t->owner == &go,
                  fmt::format("ObjectStore: object \"{}\" has no Transform of its own", go.name));
    for (const auto& c : go.components)
        ENGINE_ASSERT(c->owner == &go,
                      fmt::format("ObjectStore: {} is listed on \"{}\"", Describe(*c), go.name));
    // Each transform counts itself if it has a follower, plus the counts of its direct children: a
    // followed transform with children counting 2 and 0 must hold 3. Since every object is checked
    // this way, one level is enough to prove the whole tree.
    uint32_t followed = t->followerPtr ? 1 : 0;
    for (const Transform* child : t->childList) {
        ENGINE_ASSERT(child->parentTransform == t,
                      fmt::format("ObjectStore: \"{}\" lists child \"{}\", whose parent is another", go.name,
                                  child->gameObject()->name));
        followed += child->followedBelow;
    }
    // A wrong count would hide a followed transform's changes from the change list.
    ENGINE_ASSERT(t->followedBelow == followed,
                  fmt::format("ObjectStore: \"{}\" counts {} followed transforms on and below it, there are {}",
                              go.name, t->followedBelow, followed));
}

void ObjectStore::ValidateComponent(const Component& c, size_t index) const {
    // Destruction empties the slot found through this index; if it were wrong, the list would keep
    // a pointer to a freed component.
    ENGINE_ASSERT(c.storeIndex == index,
                  fmt::format("ObjectStore: component {} sits at {} but its slot index says {}", Describe(c),
                              index, c.storeIndex));
    const GameObject* go = c.owner;
    // The index is compared with the size before it is used, so a bad value fails the assertion
    // instead of reading past the end.
    ENGINE_ASSERT(
        go && go->storeIndex < objects.size() && objects[go->storeIndex].get() == go,
        fmt::format("ObjectStore: component {} belongs to an object the store does not list", Describe(c)));
    ENGINE_ASSERT(!c.dying, fmt::format("ObjectStore: component {} is still listed after its destruction",
                                        Describe(c)));
    // The flags follow the order of RefreshComponent and RunStarts: awake first, then live, then
    // started. A component may be started without being live, as when it is disabled later.
    ENGINE_ASSERT(!c.live || c.awoken,
                  fmt::format("ObjectStore: component {} is enabled but never woke", Describe(c)));
    ENGINE_ASSERT(!c.started || c.awoken,
                  fmt::format("ObjectStore: component {} started but never woke", Describe(c)));
    // A failure here means that activation or the enabled flag changed without a refresh
    // afterwards.
    ENGINE_ASSERT(!c.live || (go->activeInHierarchy() && c.IsEnabled()),
                  fmt::format("ObjectStore: component {} is live on an inactive object or while disabled",
                              Describe(c)));
    // RunStarts clears `startQueued` before it sets `started`, and RefreshComponent queues only
    // components that have not started, so both are never true together.
    ENGINE_ASSERT(!(c.startQueued && c.started),
                  fmt::format("ObjectStore: component {} is queued for a Start it already had", Describe(c)));
}

// The frame loop's list holds each listed component once, in creation order; entries of
// destroyed components wait for the next prune, which `updatersStale` promises.
void ObjectStore::ValidateQueues() const {
    // Counts the flags on the component side first, to compare them with what the two lists really
    // hold.
    size_t listed = 0, queued = 0;
    for (const Component* c : components) {
        if (!c) continue;
        listed += c->inUpdaters ? 1 : 0;
        queued += c->startQueued ? 1 : 0;
    }
    size_t found = 0;
    const Component* previous = nullptr;
    for (ObjectId id : updaters) {
        auto* c = static_cast<const Component*>(Object::Find(id));
        // A dead entry has no storeIndex to compare, so it is passed over and `previous` stays at
        // the last living one.
        if (!c) {
            ENGINE_ASSERT(updatersStale,
                          "ObjectStore: the frame loop lists a destroyed component and no prune is due");
            continue;
        }
        ENGINE_ASSERT(c->inUpdaters,
                      fmt::format("ObjectStore: the frame loop lists {} without its flag", Describe(*c)));
        // Strictly rising indices also rule out duplicates. Together with the flag check this
        // makes equal counts enough: with A, B and C flagged but only A and C listed, `found` is 2
        // against 3.
        ENGINE_ASSERT(
            !previous || previous->storeIndex < c->storeIndex,
            fmt::format("ObjectStore: the frame loop lists {} out of creation order", Describe(*c)));
        previous = c;
        ++found;
    }
    ENGINE_ASSERT(found == listed,
                  fmt::format("ObjectStore: {} components are flagged as in the frame loop's list, "
                              "which holds {} of them",
                              listed, found));
    // Destroyed components may remain in the start queue, as RunStarts skips them. They have left
    // `components` too, so neither count includes them.
    size_t inQueue = 0;
    for (ObjectId id : startQueue)
        if (auto* c = static_cast<const Component*>(Object::Find(id))) {
            ENGINE_ASSERT(c->startQueued,
                          fmt::format("ObjectStore: {} waits for Start without its flag", Describe(*c)));
            ++inQueue;
        }
    ENGINE_ASSERT(
        inQueue == queued,
        fmt::format("ObjectStore: {} components are flagged as waiting for Start, the queue holds {}", queued,
                    inQueue));
    // DestroyLater sets the flag before queueing the id. An id that no longer resolves was
    // destroyed early and needs no check.
    for (ObjectId id : pendingDestroy)
        if (const Object* o = Object::Find(id))
            ENGINE_ASSERT(o->destroyPending, "ObjectStore: an object waits for destruction without its flag");
}

} // namespace engine
