/*
 * Replaces the active scene by destroying its objects and cloning the template roots of the next
 * one, at once, at the end of the frame or after several frames of reported progress. Load and
 * LoadAsync look the roots up immediately, and EndOfFrame carries out what had to wait, the
 * synchronous request before the asynchronous one. The queued SceneRoots keep the templates alive
 * until their swap.
 */
#include "engine/core/SceneState.h"

#include "engine/core/GameObject.h"
#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Progress reported by an asynchronous load at the end of each frame before the swap;
// the swap itself (old scene out, new scene in and active) sets 1.
constexpr float kAsyncSteps[] = {0.2f, 0.4f, 0.6f, 0.9f};
} // namespace

SceneState::SceneState(CoreContext& context) : rt(context) {}

SceneRoots SceneState::Find(const std::string& name) const {
    SceneRoots roots = findScene ? findScene(name) : nullptr;
    if (!roots)
        Log::Error("Scene '" + name +
                   "' couldn't be loaded because it is not in the asset package (Scenes/" + name + ")");
    return roots;
}

bool SceneState::Load(const std::string& name) {
    auto roots = Find(name);
    if (!roots) return false;
    // There is one pending slot, so a second call in the same frame replaces the first, although
    // both return true.
    if (rt.inFrame) {
        pendingSync = roots;
        pendingSyncName = name;
    } else {
        Swap(name, *roots);
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneState::LoadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->name = name;
    op->roots = Find(name);
    if (!op->roots) {
        op->failedFlag = true;
        return op;
    }
    loads.push_back(op);
    return op;
}

void SceneState::EndOfFrame() {
    if (pendingSync) {
        auto roots = std::move(pendingSync);
        pendingSync.reset();
        Swap(pendingSyncName, *roots);
    }
    // One asynchronous load advances at a time, in the order they were started.
    if (loads.empty()) return;
    auto op = loads.front();
    // The front load reports 0.2, 0.4, 0.6 and 0.9 at four frame ends and swaps at the fifth;
    // loads behind it stay at 0.
    if (op->stage < static_cast<int>(std::size(kAsyncSteps))) {
        op->progressValue = kAsyncSteps[op->stage++];
        return;
    }
    loads.erase(loads.begin());
    Swap(op->name, *op->roots);
    op->progressValue = 1.0f;
    op->done = true;
    op->roots.reset();
}

// The old scene goes while `active` still holds its handle, and the new handle is set before
// cloning because the clones are created under it. Objects moved to kDontDestroyHandle have a
// different handle, so they are not part of the destroyed scene.
void SceneState::Swap(const std::string& name, const std::vector<Ref<GameObject>>& roots) {
    rt.objects.DestroyScene(active.handle);
    active = Scene{nextHandle++, name};
    for (const auto& root : roots)
        if (GameObject* g = root.Get()) rt.objects.Clone(g, nullptr, active.handle, false);
    for (size_t i = 0; i < rt.Subsystems().size(); ++i) rt.Subsystems()[i]->OnSceneLoaded();
}

bool SceneManager::LoadScene(const std::string& name) { return CoreContext::Current().scenes.Load(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return CoreContext::Current().scenes.LoadAsync(name);
}

Scene SceneManager::GetActiveScene() { return CoreContext::Current().scenes.Active(); }

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (!go || go->IsTemplate()) return;
    // The whole tree moves, not just `go`, so parent and children stay in one scene.
    GameObject* root = go->transform()->root()->gameObject();
    ObjectStore::SetSceneRecursive(root, SceneState::kDontDestroyHandle);
}

} // namespace engine
