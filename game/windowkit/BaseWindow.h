// The base of every window: the fixed order of hooks on open and close, the open and
// close animations (tweens on unscaled time), the backdrop mask placed directly below
// the window and the close area behind its content. Windows are opened and closed only
// through WindowMgr; concrete windows derive from BaseWindowWrapper<T>.
//
// States: Created / Closed (hasOpen false, object inactive) -> DoOpen -> Opening (open tween)
// -> Open (OnOpen has run) -> DoClose -> Closing (close tween, hasOpen false) -> Closed
// (OnClose has run). DoOpen while Closing kills the close tween and opens again; DoClose
// while Opening kills the open tween, so OnOpen never runs for it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "game/windowkit/WindowInfo.h"

namespace game {

class BaseWindow : public engine::Behaviour {
public:
    BaseWindow() = default;
    /// A copy starts as a never-created window: its own creation step makes its close area and
    /// finds its controls, so nothing needs remapping.
    BaseWindow(const BaseWindow& other);
    ~BaseWindow() override;

    /// The close area, created once when WindowInfo::closeOnEmpty is set.
    engine::Ref<engine::GameObject> emptyClose;
    /// The backdrop, created on the first open that needs it.
    engine::Ref<engine::GameObject> mask;
    /// True from the start of DoOpen to the start of DoClose.
    bool hasOpen = false;
    /// The running open or close tween (for ScaleAndAlpha the scale tween).
    engine::TweenHandle tweener;
    /// The canvas group of the window's object (added when the template has none).
    engine::Ref<engine::CanvasGroup> canvasGroup;

    /// The WindowInfo of the window's object. A template without one is a content error:
    /// it is logged once and a WindowInfo with the defaults is added, so the window still works.
    WindowInfo* windowInfo();

    /// The name the window manager knows this window by: its class name.
    const char* WindowName() const { return TypeName(); }

    /// Opens: reset, OnPreOpen, InitMsg, activate, open animation (OnOpen at its end), mask.
    void DoOpen();
    /// Closes: ClearMsg, OnPreClose, then the close animation (OnClose at its end) when
    /// `needPlay`, else OnClose at once.
    void DoClose(bool needPlay);
    /// Asks the window manager to close this window by its name.
    virtual void CloseWindow();
    /// Calls DestroyUI. Windows live for the whole run, so nothing calls it.
    void OnDestory();
    /// Whether the game stands still while this window is open over a level. Windows over
    /// the level pause it; the screens the level is played on (or loaded behind) say no.
    virtual bool PausesPlay() const { return true; }

protected:
    // Hooks, in the order of their slots.
    /// Once, when the window object is created: find the controls here.
    virtual void InitCtrl() {}
    virtual void DestroyUI() {}
    /// In DoOpen, after the reset and before InitMsg.
    virtual void OnPreOpen() {}
    /// When the open animation ends (at once without one).
    virtual void OnOpen() {}
    /// In DoClose, after ClearMsg.
    virtual void OnPreClose() {}
    /// When the close animation ends: hides the mask and deactivates the window. Overrides call it.
    virtual void OnClose();
    /// In DoOpen before activation: register message and button listeners here.
    virtual void InitMsg() {}
    /// First step of DoClose: remove what InitMsg added.
    virtual void ClearMsg() {}
    /// Never called by the framework.
    virtual void InitBtn() {}

    /// The creation step: close area, InitCtrl, canvas group.
    void Awake() override;
    void OnDestroy() override;

private:
    void AddClose();
    void ResetWindow();
    void PlayOpenAnim();
    void PlayCloseAnim();
    void AddMask();
    /// Kills the running tween (and its fade companion) without completing it.
    void KillTweens();
    /// Keeps `tween` as the window's tween; its completion clears it and then runs `done`.
    void KeepTween(engine::TweenHandle tween, void (BaseWindow::*done)());
    engine::TweenHandle Move(const engine::Vector3& to);
    engine::TweenHandle Scale(float to);
    engine::TweenHandle Fade(float to);

    engine::Ref<WindowInfo> m_windowInfo;
    /// The fade that runs beside the scale tween of ScaleAndAlpha. It is killed with the
    /// scale tween, so an interrupted fade cannot hide a window that was opened again.
    engine::TweenHandle fadeCompanion;
};

} // namespace game
