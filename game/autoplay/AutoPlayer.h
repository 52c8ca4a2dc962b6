// The autoplay bot. Before each frame's input is read it decides where the pointer is
// and whether it is held, like a player's finger: during a level it holds the pointer on
// the target the picker chooses (or lifts it when there is none); on the game-over
// window it taps the button ("Next" after a win, "Restart" after a loss). A level that
// waits for its first press gets one tap on the level itself; the bot never presses a
// control that opens a window.
// It only reads the game and moves the pointer; everything else happens through the
// game's own input path.
#pragma once

#include "game/autoplay/ButtonTap.h"
#include "game/autoplay/TargetPicker.h"

#include "engine/core/Ref.h"

namespace engine {
class Camera;
class ScriptedInputSource;
} // namespace engine

namespace game {

class AutoPlayer {
public:
    explicit AutoPlayer(engine::ScriptedInputSource& pointer) : pointer(pointer) {}

    /// Sets the pointer for the frame about to run (install as Engine::beforeFrame).
    void BeforeFrame();

    /// Frames the bot waits on an opened game-over window before it taps, as a person would.
    static constexpr int kReadFrames = 24;
    /// Frames after a tap before it tries again if the window is still there.
    static constexpr int kRetryFrames = 60;

private:
    void Fight();
    void OnGameOver();
    void Lift();
    /// The level waits for its first press: tap the level once, off every control.
    void PressToStart(const engine::Camera& cam);
    /// The main camera, looked up again only when the one found before is gone or off.
    const engine::Camera* MainCamera();

    engine::ScriptedInputSource& pointer;
    TargetPicker picker;
    engine::Ref<engine::Camera> camera;
    ButtonTap tap;
    int openFrames = 0;    // frames the game-over window has been fully open
    double lastShot = -1;  // PlayerMgr::lastShootTime as last seen
};

} // namespace game
