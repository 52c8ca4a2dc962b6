#include "game/autoplay/AutoPlayer.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/GameStateMgr.h"
#include "game/core/PauseMgr.h"
#include "game/screens/GameOverWindow.h"

namespace game {

void AutoPlayer::BeforeFrame() {
    if (GameStateMgr::Instance().curState == GameState::GameOver) {
        OnGameOver();
        return;
    }
    openFrames = 0;
    tap = ButtonTap();
    Fight();
}

void AutoPlayer::Lift() { pointer.SetHeld(false); }

const engine::Camera* AutoPlayer::MainCamera() {
    const engine::Camera* cam = camera.Get();
    if (!cam || !cam->IsActiveAndEnabled() || !cam->CompareTag("MainCamera")) camera = engine::Camera::main();
    return camera.Get();
}

void AutoPlayer::Fight() {
    const PlayerMgr& player = PlayerMgr::Instance();
    const engine::Camera* cam = MainCamera();
    if (!player.player || player.isGameOver || !cam) {
        Lift();
        return;
    }
    if (PauseMgr::Instance().Holds(PauseReason::WaitingForStart)) {
        PressToStart(*cam);
        return;
    }
    // A shot in the last frame went to what the pointer was held on then.
    if (player.lastShootTime != lastShot) {
        lastShot = player.lastShootTime;
        picker.Claim(picker.Aimed(), lastShot);
    }
    std::optional<engine::Vector2> at = picker.Pick(*cam);
    // A press over a control (the pause button) would open a window: the bot never does.
    if (at && !engine::EventSystem::Current().RaycastTopmost(*at)) pointer.Set({*at, true});
    else Lift();
}

void AutoPlayer::PressToStart(const engine::Camera& cam) {
    // One press and a release, like a tap, on the level away from every control.
    if (engine::Input::GetMouseButton(0)) {
        Lift();
        return;
    }
    const float w = static_cast<float>(cam.pixelWidth()), h = static_cast<float>(cam.pixelHeight());
    for (const float y : {0.3f, 0.5f, 0.15f}) {
        const engine::Vector2 at(w * 0.5f, h * y);
        if (engine::EventSystem::Current().RaycastTopmost(at)) continue;
        pointer.Set({at, true});
        return;
    }
    Lift();
}

void AutoPlayer::OnGameOver() {
    if (tap.Running()) {
        tap.Step(pointer);
        return;
    }
    Lift();
    GameOverWindow* window = GameOverWindow::Instance();
    // Tap only once the window has finished opening (its button listens from then on).
    if (!window || !window->hasOpen || window->tweener.IsActive() || !window->btnGameOver) {
        openFrames = 0;
        return;
    }
    ++openFrames;
    if (openFrames == kReadFrames || (openFrames > kReadFrames && (openFrames - kReadFrames) % kRetryFrames == 0)) {
        tap.Start(*window->btnGameOver);
        tap.Step(pointer);
    }
}

} // namespace game
