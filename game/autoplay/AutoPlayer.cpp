#include "game/autoplay/AutoPlayer.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/GameStateMgr.h"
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
    // A shot in the last frame went to what the pointer was held on then.
    if (player.lastShootTime != lastShot) {
        lastShot = player.lastShootTime;
        picker.Claim(picker.Aimed(), lastShot);
    }
    if (std::optional<engine::Vector2> at = picker.Pick(*cam)) pointer.Set({*at, true});
    else Lift();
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
