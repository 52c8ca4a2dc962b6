// The context's scene bookkeeping behind SceneManager. Scene files come from the
// source the runtime sets (the asset database); core knows only their template roots.
#pragma once

#include "engine/core/Scene.h"

#include <string>
#include <vector>

namespace engine {

class CoreContext;

class SceneState {
public:
    /// Objects marked DontDestroyOnLoad live in this scene.
    static constexpr int kDontDestroyHandle = 1;

    explicit SceneState(CoreContext& context);
    /// Where scene files come from; with none, every scene is unknown.
    void SetSource(SceneSource source) { findScene = std::move(source); }
    int ActiveHandle() const { return active.handle; }
    const Scene& Active() const { return active; }

    bool Load(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
    /// Called by the frame loop before end-of-frame destruction: runs a pending
    /// synchronous load and advances asynchronous ones.
    void EndOfFrame();

private:
    SceneRoots Find(const std::string& name) const;
    void Swap(const std::string& name, const std::vector<Ref<GameObject>>& roots);

    CoreContext& rt;
    SceneSource findScene;
    Scene active{2, "Untitled"};
    int nextHandle = 3;
    SceneRoots pendingSync;
    std::string pendingSyncName;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
};

} // namespace engine
