// The lessons of a first play, drawn over the level on the main window and never in the
// way of a press (nothing of them takes the pointer):
// - on the first level of a fresh save, a finger that presses and drags across the screen
//   ("Hold and drag to aim"), hidden while the player holds the screen and gone for good
//   at the player's first hit;
// - the first time a trap switch is in view during play, a ring around it ("Shoot the
//   target!"), gone for good once the player has set a trap going.
// Each lesson, once learnt, is kept in the store under its own key.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SaveKeys.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

class FirstPlayHints {
public:
    /// Stored 1 once the player has hit something after the finger showed how to aim.
    static constexpr std::string_view DRAG_DONE = SaveKeys::HINT_DRAG_DONE;
    /// Stored 1 once the player has shot a trap switch.
    static constexpr std::string_view TRAP_DONE = SaveKeys::HINT_TRAP_DONE;
    /// Seconds of one press, drag and lift of the finger.
    static constexpr float kFingerLoop = 2.4f;

    /// Finds the controls under the main window's root ("Tutorial/...").
    void Find(engine::GameObject* window);
    /// A level has just been set up (its trap switches exist): which lessons it shows.
    void OnLevelStart();
    /// Follows the level and the pointer: call once per frame while the window is shown.
    void Refresh(float unscaledDeltaTime);
    /// A trap switch was shot: the trap lesson is learnt.
    void OnTrapShot();

    /// Whether the finger shows on this level (a fresh save's first level, lesson not learnt).
    bool DragLesson() const { return dragLesson; }
    /// The switch the ring marks now; none while no lesson switch is in view.
    engine::Transform* MarkedSwitch() const { return marked.Get(); }

    /// Where the finger is at `t` seconds into its loop, from 0 (at `from`) to 1 (at `to`),
    /// and whether it presses the screen then.
    struct FingerPose {
        float along = 0;
        bool pressing = false;
    };
    static FingerPose FingerAt(float t);

    engine::Ref<engine::GameObject> drag;      ///< "Tutorial/Drag"
    engine::Ref<engine::RectTransform> finger; ///< "Tutorial/Drag/Finger"
    engine::Ref<engine::GameObject> touch;     ///< "Tutorial/Drag/Finger/Touch": the press under the fingertip
    engine::Ref<engine::RectTransform> trap;   ///< "Tutorial/Trap": moved onto the marked switch
    engine::Ref<engine::RectTransform> trapText; ///< "Tutorial/Trap/Text": "Shoot the target!"

private:
    void RefreshDrag(float unscaledDeltaTime);
    void RefreshTrap(float unscaledDeltaTime);
    void Place(engine::RectTransform& ring, engine::Vector2 screenPoint, float screenWidth);
    static bool Learnt(std::string_view key);
    static void Learn(std::string_view key);

    bool dragLesson = false;
    int64_t balloonsAtStart = 0;
    float clock = 0;
    float pulse = 0;
    std::vector<engine::Ref<engine::Transform>> switches;
    engine::Ref<engine::Transform> marked;
};

} // namespace game
