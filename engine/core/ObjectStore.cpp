/*
 * Creates, clones, updates and destroys game objects, and calls the lifecycle hooks of their
 * components on the way. A component enters through OnComponentAttached; RefreshComponent then
 * compares its flags with the wanted state, wakes and enables it, and queues it for RunStarts and
 * the updater list that the per-frame passes walk. Hooks may create or destroy anything, so queues
 * hold ObjectIds that are looked up again before use, and flags are set before the hook they stand
 * for. Destruction leaves null holes in the vectors, which keeps indices stable until
 * FlushDestroyed compacts them.
 */
#include "engine/core/ObjectStore.h"

#include "engine/core/CloneMap.h"
#include "engine/core/ComponentTypeWatch.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

#include <fmt/format.h>

namespace engine {

namespace {
// While > 0 (during a clone), attaching a component defers its creation steps
// until the whole tree exists.
int gSuspendRefresh = 0;
} // namespace

ObjectStore::~ObjectStore() { DestroyAll(); }

// Runs one hook and logs what it throws, so a failing component does not stop the others. The hook
// may destroy its own component, so the id is copied first and `c` is read afterwards only if Find
// still knows it.
template <class F>
void ObjectStore::SafeCall(Component* c, const char* hook, F&& f) {
    ObjectId id = c->Id();
    try {
        f();
    } catch (const std::exception& e) {
        Object* alive = Object::Find(id);
        std::string who = alive ? fmt::format("{} on \"{}\"", c->TypeName(), c->name()) : "a destroyed component";
        Log::Error(fmt::format("Exception in {} of {}: {}", hook, who, e.what()));
    } catch (...) {
        Log::Error(fmt::format("Unknown exception in {}", hook));
    }
}

GameObject* ObjectStore::NewGameObject(const std::string& name, int sceneHandle) {
    std::unique_ptr<GameObject> go(new GameObject());
    go->name = name;
    go->sceneHandle = sceneHandle;
    // The Transform goes straight into the object's list, not through OnComponentAttached, so it
    // gets no entry in the store's `components` and none of the creation steps.
    auto t = std::make_unique<Transform>();
    t->owner = go.get();
    go->transformComponent = t.get();
    go->components.push_back(std::move(t));
    GameObject* raw = go.get();
    raw->storeIndex = objects.size();
    objects.push_back(std::move(go));
    return raw;
}

uint64_t ObjectStore::NextSerial() {
    static uint64_t next = 0;
    return ++next;
}

// Reads and clears one bit: with typeChanges at binary 1010, slot 3 returns true and leaves 0010,
// so a second call returns false until NoteTypeChange sets it again.
bool ObjectStore::TakeTypeChange(int slot) {
    if (slot < 0) return true;
    const uint64_t bit = uint64_t{1} << slot;
    const bool changed = (typeChanges & bit) != 0;
    typeChanges &= ~bit;
    return changed;
}

void ObjectStore::NoteTypeChange(const Component* c) {
    typeChanges |= ComponentTypeWatch::MaskOf(*c);
}

void ObjectStore::OnComponentAttached(Component* c) {
    c->storeIndex = components.size();
    components.push_back(c);
    NoteTypeChange(c);
    // During a clone the component is only registered here; Clone refreshes the whole tree
    // afterwards.
    if (gSuspendRefresh == 0) RefreshComponent(c);
}

// Safe to repeat: each hook runs only when its flag disagrees with the wanted state. A disabled
// component on an active object still gets Awake, but neither OnEnable nor a place in the start
// queue.
void ObjectStore::RefreshComponent(Component* c) {
    GameObject* go = c->owner;
    if (!go || go->dying) return;
    bool active = go->activeInHierarchy();
    ObjectId id = c->Id();
    if (active && !c->awoken) {
        c->awoken = true;
        SafeCall(c, "Awake", [&] { c->Awake(); });
        // Awake may have destroyed the component or switched its object off, so both are checked
        // again before going on.
        if (!Object::Find(id)) return;
        active = go->activeInHierarchy();
    }
    bool want = active && c->IsEnabled() && c->awoken && !c->IsDestroyPending();
    if (want && !c->live) {
        c->live = true;
        AddUpdater(c);
        // A component disabled before its Start ran is queued again when next enabled; one already
        // started never is.
        if (!c->started && !c->startQueued) {
            c->startQueued = true;
            startQueue.push_back(id);
        }
        SafeCall(c, "OnEnable", [&] { c->OnEnable(); });
    } else if (!want && c->live) {
        c->live = false;
        SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
    }
}

void ObjectStore::RefreshTree(GameObject* go) {
    ObjectId goId = go->Id();
    // Walks by index because a hook may attach components and move the vector; those are then
    // reached by this same loop.
    for (size_t i = 0; i < go->components.size(); ++i) {
        Component* c = go->components[i].get();
        if (dynamic_cast<Transform*>(c)) continue;
        RefreshComponent(c);
        if (!Object::Find(goId)) return;
    }
    // A copy of Refs, since hooks may reparent or destroy children while the loop runs; destroyed
    // ones read as none and are skipped.
    std::vector<Ref<Transform>> kids(go->transform()->children().begin(), go->transform()->children().end());
    for (auto& k : kids)
        if (Transform* t = k.Get()) RefreshTree(t->gameObject());
}

void ObjectStore::DestroyLater(Object* o) {
    if (o->destroyPending) return;
    if (dynamic_cast<Transform*>(o)) {
        Log::Error("Destroying the Transform component is not allowed; destroy the GameObject instead");
        return;
    }
    // The flag makes repeated requests harmless, and also keeps RefreshComponent from enabling the
    // component in the meantime.
    o->destroyPending = true;
    pendingDestroy.push_back(o->Id());
}

void ObjectStore::DestroyNow(Object* o) {
    if (o->dying) return;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyTree(go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("Destroying the Transform component is not allowed; destroy the GameObject instead");
            return;
        }
        DestroyComponentNow(c);
    }
}

void ObjectStore::DestroyComponentNow(Component* c) {
    c->dying = true;
    if (c->live) {
        c->live = false;
        SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->awoken) SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
    // The slot is emptied rather than erased, so loops over `components` and the other indices
    // stay valid. This must come before the erase below, which frees `c`.
    if (c->storeIndex < components.size() && components[c->storeIndex] == c) {
        components[c->storeIndex] = nullptr;
        holes = true;
        NoteTypeChange(c);
    }
    updatersStale = updatersStale || c->inUpdaters;
    auto& list = c->owner->components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            list.erase(it);
            break;
        }
    }
}

// Works in passes: mark the whole subtree as dying, run every OnDisable, then every OnDestroy,
// then free. Marking first means that a hook which destroys part of the same tree returns at once
// from DestroyNow, and that no component in it is enabled again.
void ObjectStore::DestroyTree(GameObject* root) {
    // Pre-order list of the subtree; callbacks run top-down, memory is freed bottom-up.
    std::vector<GameObject*> order;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        if (g->dying) continue;
        g->dying = true;
        order.push_back(g);
        const auto& kids = g->transform()->children();
        // Pushed in reverse so that the first child is popped first: a root A with children B and
        // C gives the order A, B, C, freed as C, B, A.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (GameObject* g : order) {
        for (size_t i = 0; i < g->components.size(); ++i) {
            Component* c = g->components[i].get();
            c->dying = true;
            if (c->live) {
                c->live = false;
                SafeCall(c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
    }
    for (GameObject* g : order) {
        for (size_t i = 0; i < g->components.size(); ++i) {
            Component* c = g->components[i].get();
            if (c->awoken) SafeCall(c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    // Unlinks the root from a surviving parent, which would otherwise keep a pointer to freed
    // memory.
    root->transform()->Detach();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* g = *it;
        for (auto& c : g->components) {
            // The comparison skips Transforms, which have no slot in `components`.
            if (c->storeIndex < components.size() && components[c->storeIndex] == c.get()) {
                components[c->storeIndex] = nullptr;
                NoteTypeChange(c.get());
            }
            updatersStale = updatersStale || c->inUpdaters;
        }
        // The children were freed earlier in this loop, so the list holds stale pointers by now.
        g->transform()->childList.clear();
        objects[g->storeIndex].reset();
    }
    holes = true;
}

void ObjectStore::FlushDestroyed() {
    // OnDestroy and OnDisable may request more destructions, so batches are taken until none are
    // left. An object already freed with its parent in the same batch is skipped by Find.
    while (!pendingDestroy.empty()) {
        std::vector<ObjectId> batch;
        batch.swap(pendingDestroy);
        for (ObjectId id : batch)
            if (Object* o = Object::Find(id)) DestroyNow(o);
    }
    if (holes) Compact();
}

// Closes the holes and renumbers: A, null, C becomes A, C, and C's index drops from 2 to 1. The
// relative order stays, so `updaters` remains sorted.
void ObjectStore::Compact() {
    std::erase(objects, nullptr);
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->storeIndex = i;
    std::erase(components, nullptr);
    for (size_t i = 0; i < components.size(); ++i) components[i]->storeIndex = i;
    holes = false;
}

void ObjectStore::DestroyScene(int sceneHandle) {
    // Roots are collected before any is destroyed, because hooks can change `objects` or destroy
    // another root.
    std::vector<Ref<GameObject>> roots;
    for (auto& o : objects)
        if (o && !o->dying && o->sceneHandle == sceneHandle && !o->transform()->parent())
            roots.emplace_back(o.get());
    for (auto& r : roots)
        if (GameObject* g = r.Get()) DestroyTree(g);
}

void ObjectStore::DestroyAll() {
    // Searches from the start after each tree, since hooks may have added objects. Children need
    // no search of their own: they go with their root.
    for (;;) {
        GameObject* root = nullptr;
        for (auto& o : objects)
            if (o && !o->dying && !o->transform()->parent()) {
                root = o.get();
                break;
            }
        if (!root) break;
        DestroyTree(root);
    }
    objects.clear();
    components.clear();
    updaters.clear();
    updatersStale = false;
    typeChanges = ComponentTypeWatch::kAll;
    pendingDestroy.clear();
    startQueue.clear();
    holes = false;
}

// Works in two steps: the whole tree is copied first, then references are remapped, so that a
// component can refer to a node copied after it. The name suffix is added before RefreshTree, so
// Awake already sees the final name.
GameObject* ObjectStore::Clone(const GameObject* original, Transform* parent, int sceneHandle, bool addSuffix) {
    CloneMap map;
    ++gSuspendRefresh;
    GameObject* root = CloneNode(original, parent, sceneHandle, map);
    --gSuspendRefresh;
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        for (auto& c : g->components) c->RemapReferences(map);
        for (Transform* k : g->transform()->children()) stack.push_back(k->gameObject());
    }
    if (addSuffix) root->name += "(Clone)";
    if (sceneHandle != 0) RefreshTree(root);
    return root;
}

GameObject* ObjectStore::CloneNode(const GameObject* src, Transform* parent, int sceneHandle, CloneMap& map) {
    GameObject* go = NewGameObject(src->name, sceneHandle);
    go->tagName = src->tagName;
    go->layerIndex = src->layerIndex;
    go->activeFlag = src->activeFlag;
    map.Add(src, go);
    map.Add(src->transform(), go->transform());
    Transform* t = go->transform();
    const Transform* st = src->transform();
    // Local values are copied, so the clone keeps its offset from the new parent, not its place in
    // the world.
    t->localPos = st->localPos;
    t->localRot = st->localRot;
    t->localScl = st->localScl;
    if (parent) {
        t->parentTransform = parent;
        parent->childList.push_back(t);
    }
    for (const auto& c : src->components) {
        if (dynamic_cast<const Transform*>(c.get())) continue;
        std::unique_ptr<Component> copy = c->Clone();
        map.Add(c.get(), copy.get());
        go->Attach(std::move(copy));
    }
    for (const Transform* k : st->children()) CloneNode(k->gameObject(), t, sceneHandle, map);
    return go;
}

void ObjectStore::RunStarts() {
    std::vector<ObjectId> batch;
    // Swapping the queue out means components enabled by a Start wait for the next call.
    batch.swap(startQueue);
    for (ObjectId id : batch) {
        auto* c = static_cast<Component*>(Object::Find(id));
        if (!c) continue;
        c->startQueued = false;
        if (c->live && !c->started) {
            c->started = true;
            SafeCall(c, "Start", [&] { c->Start(); });
        }
    }
}

void ObjectStore::PruneUpdaters() {
    updatersStale = false;
    // Drops entries that are destroyed, dying or without per-frame hooks, and keeps the order of
    // the rest. The flag is cleared along with the entry so that the two agree.
    std::erase_if(updaters, [](ObjectId id) {
        auto* c = static_cast<Component*>(Object::Find(id));
        if (c && !c->dying && !(c->noUpdate && c->noLateUpdate)) return false;
        if (c) c->inUpdaters = false;
        return true;
    });
}

void ObjectStore::AddUpdater(Component* c) {
    if (c->inUpdaters || (c->noUpdate && c->noLateUpdate)) return;
    // Entries of destroyed components go first, so that the list never grows with them
    // (objects can come and go for many frames, or without any frame at all).
    if (updatersStale) PruneUpdaters();
    c->inUpdaters = true;
    // Sorts by storeIndex: with 2, 5 and 9 listed, a component at 7 goes in before 9. The search
    // needs entries that can still be found, another reason to prune first.
    auto before = [&](ObjectId id) {
        auto* o = static_cast<Component*>(Object::Find(id));
        return o && o->storeIndex < c->storeIndex;
    };
    // Nearly always the newest component; otherwise its place by creation order.
    if (updaters.empty() || before(updaters.back()))
        updaters.push_back(c->Id());
    else
        updaters.insert(std::partition_point(updaters.begin(), updaters.end(), before), c->Id());
}

// Walks a copy, because a hook that enables a component changes `updaters`; the newcomer joins
// from the next pass. `none` points to the flag that says the component lacks this hook.
template <class Hook>
void ObjectStore::RunPerFrame(const char* name, bool Component::*none, Hook hook) {
    updatePass = updaters;
    bool drop = false;
    for (ObjectId id : updatePass) {
        auto* c = static_cast<Component*>(Object::Find(id));
        if (!c || c->dying) {
            drop = true;
            continue;
        }
        if (c->live && c->started && !(c->*none)) SafeCall(c, name, [&] { hook(c); });
        // Looked up again, since the hook may have destroyed `c`. The flags are read after the
        // call so that changes made during it count.
        if (Object::Find(id) && c->noUpdate && c->noLateUpdate) drop = true;
    }
    if (drop) PruneUpdaters();
}

void ObjectStore::RunUpdates() {
    RunPerFrame("Update", &Component::noUpdate, [](Component* c) { c->Update(); });
}

void ObjectStore::RunLateUpdates() {
    RunPerFrame("LateUpdate", &Component::noLateUpdate, [](Component* c) { c->LateUpdate(); });
}

void ObjectStore::ForEachObject(const std::function<void(GameObject*)>& visit) const {
    // The size is read on every turn, so objects created by `visit` are visited as well.
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* g = objects[i].get();
        if (g && !g->dying && !g->IsTemplate()) visit(g);
    }
}

Component* ObjectStore::FindComponent(const std::function<bool(Component*)>& match) const {
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i];
        if (c && c->owner->activeInHierarchy() && match(c)) return c;
    }
    return nullptr;
}

// `visit` must not attach components: growing the vector would invalidate this range loop.
void ObjectStore::ForEachComponent(const std::function<void(Component*)>& visit) const {
    for (Component* c : components)
        if (c) visit(c);
}

size_t ObjectStore::ObjectCount() const {
    size_t n = 0;
    for (auto& o : objects)
        if (o && !o->dying && !o->IsTemplate()) ++n;
    return n;
}

void ObjectStore::SetSceneRecursive(GameObject* go, int sceneHandle) {
    go->sceneHandle = sceneHandle;
    for (Transform* k : go->transform()->children()) SetSceneRecursive(k->gameObject(), sceneHandle);
}

} // namespace engine
