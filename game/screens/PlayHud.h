// What the main window shows over a level: while the level waits for its first press, the
// hint and the menu; once play starts the menu hides, the hint fades and the play overlay
// shows the level ("Level 2"), how far along the track the player is, the gold, the score
// with the figures and coins play earns, and the pause button. Refreshed every frame the
// main window is shown.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/HitPopups.h"

#include <string>
#include <vector>

namespace game {

class PlayHud {
public:
    /// Seconds of unscaled time the hint takes to fade out once play starts.
    static constexpr float kHintFadeSeconds = 0.6f;

    /// Finds the controls under the main window's root ("Hint", "Menu", "Hud/...").
    void Find(engine::GameObject* window);
    /// A level has just been set up: hint and menu shown, the overlay reset.
    void OnLevelStart();
    /// Follows the level: call once per frame while the window is shown.
    void Refresh(float unscaledDeltaTime);

    /// "Level 2".
    static std::string LevelCaption(int level);
    /// The gold counter during play: the stored gold and the coins flown in so far.
    static int32_t GoldShown();
    /// The part of the track walked, 0 to 1: the track's length up to the move point the
    /// player is heading for (`target`), less what is left to it from `player`.
    static float TrackProgress(const std::vector<engine::Vector3>& track, engine::Vector3 target, engine::Vector3 player);

    engine::Ref<engine::CanvasGroup> hint;       ///< "Hint": fades out once play starts
    engine::Ref<engine::GameObject> menu;        ///< "Menu": shown while the level waits
    engine::Ref<engine::Text> txtLevel;          ///< "Hud/Level"
    engine::Ref<engine::RectTransform> progress; ///< "Hud/Progress/Fill": stretched to the part walked
    engine::Ref<engine::Text> txtGold;           ///< "Hud/Gold/Text"
    engine::Ref<engine::Text> txtScore;          ///< "Hud/Score": the level's score so far
    /// The figures of hits and the coins of knock-outs.
    HitPopups popups;
    engine::Ref<engine::Button> btnPause;        ///< "Hud/BtnPause": shown during play

private:
    void ShowProgress();
    float walked = 0;
};

} // namespace game
