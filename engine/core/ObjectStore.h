// ObjectStore: owns every GameObject of a runtime (scene objects and template objects),
// keeps components in creation order and drives their lifecycle: creation steps,
// OnEnable / OnDisable on activation changes, Start before the first Update, the
// per-frame steps and deferred or immediate destruction.
#pragma once

#include "engine/core/GameObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ObjectStore {
public:
    ObjectStore() = default;
    ~ObjectStore();
    ObjectStore(const ObjectStore&) = delete;
    ObjectStore& operator=(const ObjectStore&) = delete;

    /// A new object with a Transform, at the root of scene `sceneHandle` (0: template space).
    GameObject* NewGameObject(const std::string& name, int sceneHandle);
    /// Called by GameObject::Attach: registers the component and runs its creation steps if due.
    void OnComponentAttached(Component* c);

    /// Brings every component of `go` and its descendants into the state its flags call for
    /// (Awake, OnEnable or OnDisable), depth first, in component order.
    void RefreshTree(GameObject* go);
    void RefreshComponent(Component* c);

    void DestroyLater(Object* o);
    void DestroyNow(Object* o);
    /// Runs the destructions requested with DestroyLater (end of frame).
    void FlushDestroyed();
    /// Destroys every object whose scene is `sceneHandle` (and their children).
    void DestroyScene(int sceneHandle);
    /// Destroys everything, templates included (runtime shutdown).
    void DestroyAll();

    /// Clone of a tree; `sceneHandle` 0 makes a template (no creation steps run).
    GameObject* Clone(const GameObject* original, Transform* parent, int sceneHandle, bool addSuffix);

    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();

    /// Visits live objects (not templates) in creation order.
    void ForEachObject(const std::function<void(GameObject*)>& visit) const;
    /// First component on an active object for which `match` is true, in creation order.
    Component* FindComponent(const std::function<bool(Component*)>& match) const;
    /// Visits every component, templates' and inactive objects' included, in creation order.
    void ForEachComponent(const std::function<void(Component*)>& visit) const;
    /// Whether a component of the watched type in `slot` (see ComponentTypeWatch) was
    /// added or removed since the last call for that slot; a slot of -1 always has.
    bool TakeTypeChange(int slot);
    /// Different for every store made during the process.
    uint64_t Serial() const { return serial; }
    size_t ObjectCount() const;

    /// Moves `go` and its subtree to another scene handle.
    static void SetSceneRecursive(GameObject* go, int sceneHandle);

    /// Checks the store's invariants with ENGINE_ASSERT: every object and component sits at
    /// its slot index, belongs to a listed owner, and has lifecycle flags that agree; the
    /// frame loop's list and the start queue match the components' flags. The validate
    /// build runs it after every frame.
    void Validate() const;

    /// Defined by tests that break the store on purpose, to see Validate catch it.
    struct TestAccess;

private:
    GameObject* CloneNode(const GameObject* src, Transform* parent, int sceneHandle, class CloneMap& map);
    void DestroyTree(GameObject* go);
    void DestroyComponentNow(Component* c);
    void Compact();
    void NoteTypeChange(const Component* c);
    void ValidateObject(const GameObject& go, size_t index) const;
    void ValidateComponent(const Component& c, size_t index) const;
    void ValidateQueues() const;
    void AddUpdater(Component* c);
    void PruneUpdaters();
    template <class Hook>
    void RunPerFrame(const char* name, bool Component::*none, Hook hook);
    template <class F>
    void SafeCall(Component* c, const char* hook, F&& f);

    std::vector<std::unique_ptr<GameObject>> objects; // creation order, null holes until compaction
    std::vector<Component*> components;               // creation order, null holes until compaction
    // Components that went live and may have an Update or LateUpdate of their own, in
    // creation order: the frame loop walks these, not every component (templates and the
    // many components without per-frame hooks never come in, or leave once known).
    std::vector<ObjectId> updaters;
    std::vector<ObjectId> updatePass; // the copy one pass walks
    bool updatersStale = false;       // a listed component was destroyed since the last prune
    std::vector<ObjectId> pendingDestroy;
    std::vector<ObjectId> startQueue;
    bool holes = false;
    uint64_t typeChanges = ~uint64_t{0}; // one bit per watched type
    uint64_t serial = NextSerial();
    static uint64_t NextSerial();
};

} // namespace engine
