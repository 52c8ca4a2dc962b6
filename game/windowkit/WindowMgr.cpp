/*
 * Creates windows on demand by name, opens and closes them, and keeps the game's pause in step.
 * Open and close requests go through GetWindow, which clones the template once and remembers the
 * result in allList, while openList holds the opening order that group closing and CloseTopWindow
 * rely on. After each open or close the pause is worked out afresh from the windows still active.
 */
#include "game/windowkit/WindowMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/PauseMgr.h"
#include "game/windowkit/UIRootTwoD.h"

#include <algorithm>

namespace game {

void WindowMgr::OpenWindowNamed(const std::string& name) {
    BaseWindow* window = GetWindow(name);
    if (!window) {
        engine::Log::Error("open window fail window is null " + name);
        return;
    }
    if (window->hasOpen) return;
    const int group = window->windowInfo()->group;
    // The group is closed before the new name enters openList, so the walk does not meet the
    // window being opened.
    if (group != 0) CloseGroupWindow(group);
    openList.push_back(name);
    window->transform()->SetAsLastSibling();
    window->DoOpen();
    // Comes after DoOpen because the pause depends on which window objects are active by then.
    RefreshPause();
}

void WindowMgr::CloseWindow(const std::string& winName) {
    BaseWindow* window = GetWindow(winName);
    if (!window) {
        engine::Log::Error("open window fail window is null " + winName);
        return;
    }
    if (!window->hasOpen) return;
    auto it = std::find(openList.begin(), openList.end(), winName);
    if (it != openList.end()) openList.erase(it);
    window->DoClose(true);
    RefreshPause();
}

bool WindowMgr::PausingWindowOpen() const {
    for (const auto& [name, ref] : allList) {
        const BaseWindow* window = ref.Get();
        // Tests the active object rather than hasOpen or openList, so a closing window counts
        // until its object is deactivated.
        if (window && window->gameObject()->activeSelf() && window->PausesPlay()) return true;
    }
    return false;
}

void WindowMgr::RefreshPause() const {
    PauseMgr::Instance().Set(PauseReason::WindowOpen, PausingWindowOpen());
}

void WindowMgr::CloseGroupWindow(int group) {
    // Closing removes names from openList, so walk a copy.
    const std::vector<std::string> open = openList;
    for (const std::string& name : open) {
        auto it = allList.find(name);
        BaseWindow* window = it == allList.end() ? nullptr : it->second.Get();
        if (window && window->windowInfo()->group == group) window->CloseWindow();
    }
}

bool WindowMgr::CloseTopWindow() {
    BaseWindow* top = nullptr;
    // With Modal A, Normal B and Modal C opened in that order, A is taken first, B loses to it (0
    // >= 1 fails) and C replaces A (1 >= 1), so C closes.
    for (const std::string& name : openList) {
        auto it = allList.find(name);
        BaseWindow* window = it == allList.end() ? nullptr : it->second.Get();
        if (!window || !window->hasOpen || window->windowInfo()->group != 0) continue;
        // Later canvases draw above earlier ones; within a canvas the later opened is on top.
        if (!top || window->windowInfo()->windowType >= top->windowInfo()->windowType) top = window;
    }
    if (!top) return false;
    top->CloseWindow();
    return true;
}

BaseWindow* WindowMgr::GetWindow(const std::string& name) {
    auto it = allList.find(name);
    // A remembered failure is returned as null too, so a missing template is not loaded again on
    // each request.
    if (it != allList.end()) return it->second.Get();
    BaseWindow* window = InstantiateWin(name);
    allList.emplace(name, engine::Ref<BaseWindow>(window));
    return window;
}

BaseWindow* WindowMgr::InstantiateWin(const std::string& winName) {
    std::shared_ptr<engine::PrefabAsset> prefab = LocalAssetMgr::Instance().Load_UI(winName);
    if (!prefab) {
        engine::Log::Error("无法获得窗口" + winName + "资源！");
        return nullptr;
    }
    engine::GameObject* clone = engine::Object::Instantiate(prefab->Root());
    clone->name = "Win_" + winName;
    // Inactive from the start, so a window that was only created does not count in
    // PausingWindowOpen.
    clone->SetActive(false);
    BaseWindow* window = clone->GetComponent<BaseWindow>();
    if (!window) {
        engine::Log::Error("预制上没有挂对应的脚本:" + winName);
        return nullptr;
    }
    WinSetParent(window);
    return window;
}

void WindowMgr::WinSetParent(BaseWindow* window) {
    UIRootTwoD* root = UIRootTwoD::Instance();
    if (!root) {
        engine::Log::Error("No UIRootTwoD in the loaded scenes; window " + window->gameObject()->name +
                           " stays off every canvas");
        return;
    }
    // The type is read here at creation; changing windowType afterwards does not move the window
    // to another canvas.
    root->SortWindow(window->transform(), window->windowInfo()->windowType);
}

} // namespace game
