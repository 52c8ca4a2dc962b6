// The runtime's scene bookkeeping behind SceneManager.
#pragma once

#include "engine/core/Scene.h"

#include <string>
#include <vector>

namespace engine {

class Runtime;

class SceneState {
public:
    /// Objects marked DontDestroyOnLoad live in this scene.
    static constexpr int kDontDestroyHandle = 1;

    explicit SceneState(Runtime& runtime);
    int ActiveHandle() const { return active.handle; }
    const Scene& Active() const { return active; }

    bool Load(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadAsync(const std::string& name);
    /// Called by the frame loop before end-of-frame destruction: runs a pending
    /// synchronous load and advances asynchronous ones.
    void EndOfFrame();

private:
    std::shared_ptr<SceneAsset> Find(const std::string& name) const;
    void Swap(const std::string& name, const SceneAsset& asset);

    Runtime& rt;
    Scene active{2, "Untitled"};
    int nextHandle = 3;
    std::shared_ptr<SceneAsset> pendingSync;
    std::string pendingSyncName;
    std::vector<std::shared_ptr<AsyncOperation>> loads;
};

} // namespace engine
