// The start-up component, placed on an object of the start scene. It prepares its own
// object (routine host, sound player, kept across scene loads), runs the start-up
// routine on its first frame and ticks the battle managers every frame.
#pragma once

#include "engine/routine/Routine.h"
#include "game/core/SingletonComponent.h"

namespace game {

class Launch : public SingletonComponent<Launch> {
    ENGINE_COMPONENT(Launch)
public:
    Launch() = default;

    /// Creation step: banner, routine host and sound player on this object, which then
    /// survives scene loads. It overrides SingletonComponent::Awake, so Launch skips that
    /// guard against a second instance.
    void Awake() override;
    /// First-frame step: starts InitClient on the routine host.
    void Start() override;
    /// Per-frame step, from the first frame on (before any level exists).
    void Update() override;

    /// The start-up routine: the interface language, loading state, reference tables,
    /// InitProgress, then InitLogic.
    static engine::Routine InitClient();
    /// The interface language the settings hold (the device's when none is stored).
    static void InitLanguage();
    /// Loads the player's progression (gold, grade, score, shop, tasks, sign-in) once the
    /// tables are loaded, in that order.
    static void InitProgress();
    /// Initialises the managers, in a fixed order that fixes the order in which the
    /// OnGameStart listeners run.
    static void InitLogic();
};

} // namespace game
