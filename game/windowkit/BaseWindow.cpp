/*
 * Carries a window through creation, opening and closing. Awake prepares the close area, the
 * controls and the canvas group, which the resets and fades of later opens and closes rely on.
 * DoOpen and DoClose flip hasOpen, call the hooks and start the animation chosen in WindowInfo,
 * whose end leads to OnOpen or OnClose. Both animation methods empty the two shared tween handles
 * through KillTweens before they start a new tween, so an open and a close animation don't pull on
 * the window together.
 */
#include "game/windowkit/BaseWindow.h"

#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/LocalAssetMgr.h"
#include "game/windowkit/WindowMgr.h"

namespace game {

// Only the base is copied; the other members take their defaults. A copied emptyClose would make
// AddClose return early and leave the copy without its own area. A field added later is not copied
// either unless it is listed here.
BaseWindow::BaseWindow(const BaseWindow& other) : engine::Behaviour(other) {}

BaseWindow::~BaseWindow() = default;

WindowInfo* BaseWindow::windowInfo() {
    if (WindowInfo* info = m_windowInfo.Get()) return info;
    WindowInfo* info = gameObject()->GetComponent<WindowInfo>();
    if (!info) {
        engine::Log::Error(std::string("ui/Win_") + WindowName() +
                           " has no WindowInfo; using the default settings");
        // Later lookups find this added component, so the error is not logged again.
        info = gameObject()->AddComponent<WindowInfo>();
    }
    m_windowInfo = info;
    return info;
}

// AddClose comes first, so InitCtrl already sees the close area as child 0 when one was made;
// controls looked up by child index are shifted by one. canvasGroup is still unset while InitCtrl
// runs.
void BaseWindow::Awake() {
    AddClose();
    InitCtrl();
    engine::CanvasGroup* group = gameObject()->GetComponent<engine::CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<engine::CanvasGroup>();
    canvasGroup = group;
}

void BaseWindow::OnDestroy() {
    KillTweens();
}

void BaseWindow::OnDestory() {
    DestroyUI();
}

void BaseWindow::CloseWindow() {
    WindowMgr::Instance().CloseWindow(WindowName());
}

void BaseWindow::AddClose() {
    if (!windowInfo()->closeOnEmpty || emptyClose) return;
    std::shared_ptr<engine::PrefabAsset> prefab = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
    if (!prefab) return;
    engine::GameObject* area = engine::Object::Instantiate(prefab->Root());
    emptyClose = area;
    area->SetLayer(gameObject()->layer());
    area->name = "EmptyClose";
    area->transform()->SetParent(transform(), false);
    area->transform()->SetAsFirstSibling();
    engine::Button* button = area->GetComponent<engine::Button>();
    if (!button) {
        engine::Log::Error("ui/Prefab/WindowClose has no Button; the close area of " + gameObject()->name +
                           " does nothing");
        return;
    }
    // Listeners that came with the prefab are dropped, so a click does nothing but request the
    // close.
    button->onClick.RemoveAllListeners();
    engine::Ref<BaseWindow> self(this);
    button->onClick.AddListener([self] {
        if (BaseWindow* w = self.Get()) w->CloseWindow();
    });
}

void BaseWindow::DoOpen() {
    if (hasOpen) return;
    // Set before the hooks, so a DoOpen called from one of them returns at once.
    hasOpen = true;
    ResetWindow();
    OnPreOpen();
    InitMsg();
    gameObject()->SetActive(true);
    PlayOpenAnim();
    AddMask();
}

// Undoes whatever the last close animation left behind. After a Scale close the scale is 0; if the
// open animation is Alpha, which never touches scale, the window would stay invisible without
// this.
void BaseWindow::ResetWindow() {
    transform()->SetLocalPosition(windowInfo()->openPos);
    transform()->SetLocalScale(engine::Vector3(1, 1, 1));
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->alpha = 1;
}

void BaseWindow::PlayOpenAnim() {
    KillTweens();
    WindowInfo* info = windowInfo();
    engine::CanvasGroup* group = canvasGroup.Get();
    switch (info->animType) {
    case OpenAnimType::None:
        OnOpen();
        return;
    case OpenAnimType::Position:
        transform()->SetLocalPosition(info->defaultPos);
        KeepTween(Move(info->openPos), &BaseWindow::OnOpen);
        return;
    case OpenAnimType::Scale:
        transform()->SetLocalScale(engine::Vector3(0, 0, 0));
        KeepTween(Scale(1), &BaseWindow::OnOpen);
        return;
    case OpenAnimType::Alpha:
        if (group) group->alpha = 0;
        KeepTween(Fade(1), &BaseWindow::OnOpen);
        return;
    case OpenAnimType::ScaleAndAlpha: {
        if (group) group->alpha = 0;
        transform()->SetLocalScale(engine::Vector3(0, 0, 0));
        // Both tweens last animTime, but only the scale tween carries the completion, so OnOpen
        // runs once.
        engine::TweenHandle scale = Scale(1);
        fadeCompanion = Fade(1);
        KeepTween(scale, &BaseWindow::OnOpen);
        return;
    }
    case OpenAnimType::Custom:
        OnOpen();
        engine::Log::Error("未实现");
        return;
    }
}

void BaseWindow::DoClose(bool needPlay) {
    if (!hasOpen) return;
    hasOpen = false;
    ClearMsg();
    OnPreClose();
    if (needPlay)
        PlayCloseAnim();
    else
        OnClose();
}

void BaseWindow::PlayCloseAnim() {
    KillTweens();
    WindowInfo* info = windowInfo();
    switch (info->closeAnimType) {
    case OpenAnimType::None:
        OnClose();
        return;
    case OpenAnimType::Position:
        transform()->SetLocalPosition(info->openPos);
        KeepTween(Move(info->defaultPos), &BaseWindow::OnClose);
        return;
    case OpenAnimType::Scale:
        // No start value is set, unlike in Position: a window closed while opening at scale 0.4
        // shrinks from 0.4 instead of jumping to full size.
        KeepTween(Scale(0), &BaseWindow::OnClose);
        return;
    case OpenAnimType::Alpha:
        KeepTween(Fade(0), &BaseWindow::OnClose);
        return;
    case OpenAnimType::ScaleAndAlpha: {
        engine::TweenHandle scale = Scale(0);
        fadeCompanion = Fade(0);
        KeepTween(scale, &BaseWindow::OnClose);
        return;
    }
    case OpenAnimType::Custom:
        OnClose();
        engine::Log::Error("未实现");
        return;
    }
}

void BaseWindow::OnClose() {
    if (engine::GameObject* m = mask.Get()) m->SetActive(false);
    gameObject()->SetActive(false);
    // The level resumes only once the window is gone: a window still fading out holds it.
    if (WindowMgr::HasInstance()) WindowMgr::Instance().RefreshPause();
}

void BaseWindow::AddMask() {
    if (!windowInfo()->mask) return;
    if (!mask) {
        std::shared_ptr<engine::PrefabAsset> prefab = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
        if (!prefab) return;
        engine::GameObject* backdrop = engine::Object::Instantiate(prefab->Root());
        mask = backdrop;
        backdrop->SetLayer(gameObject()->layer());
        backdrop->name = "Mask";
        // The mask is a sibling, not a child, so the window's scale and fade leave it alone and
        // OnClose has to hide it separately.
        backdrop->transform()->SetParent(transform()->parent(), false);
    }
    // Example with a new mask, added last: window at 3, mask at 5. Moving the mask to 3 pushes the
    // window to 4, where the next call keeps it, directly above the mask.
    const int index = transform()->GetSiblingIndex();
    mask->transform()->SetSiblingIndex(index);
    transform()->SetSiblingIndex(index + 1);
    mask->SetActive(true);
}

void BaseWindow::KillTweens() {
    tweener.Kill(false);
    fadeCompanion.Kill(false);
    tweener = {};
    fadeCompanion = {};
}

// `done` points to a virtual method, so calling it through the window runs the override of the
// concrete class.
void BaseWindow::KeepTween(engine::TweenHandle tween, void (BaseWindow::*done)()) {
    tweener = tween;
    // The callback holds a Ref instead of `this`, so a tween that ends after the window is gone
    // does nothing.
    engine::Ref<BaseWindow> self(this);
    tween.OnComplete([self, done] {
        BaseWindow* window = self.Get();
        if (!window) return;
        // Forget the finished tween before the hook runs: a hook that opens or closes the
        // window again keeps its new tween.
        window->tweener = {};
        window->fadeCompanion = {};
        (window->*done)();
    });
}

// Window tweens run on unscaled time, so windows animate while the game is paused.
engine::TweenHandle BaseWindow::Move(const engine::Vector3& to) {
    return engine::Tween::LocalMove(transform(), to, windowInfo()->animTime).SetUpdate(true);
}

engine::TweenHandle BaseWindow::Scale(float to) {
    return engine::Tween::Scale(transform(), to, windowInfo()->animTime).SetUpdate(true);
}

engine::TweenHandle BaseWindow::Fade(float to) {
    return engine::Tween::Fade(canvasGroup.Get(), to, windowInfo()->animTime).SetUpdate(true);
}

} // namespace game
