// The application state: the current and the previous state and the switch between them.
// What a state does on entry (close the open windows, open the state's own window, start
// the battle) reaches the screens and the battle above this layer, so the start-up wiring
// hands it in as the entry step (GameFlow).
#pragma once

#include "game/core/GameState.h"
#include "game/core/Singleton.h"

namespace game {

class GameStateMgr : public Singleton<GameStateMgr> {
public:
    /// What every switch does once `curState` and `preState` hold the new state (it reads
    /// them from the manager).
    using EntryStep = void (*)();

    GameState curState = GameState::None;
    GameState preState = GameState::None;

    /// Switching to the current state logs an error and still runs the entry step.
    void SwitchState(GameState state);
    void Init() {}
    void Clear() {}

    /// Sets the entry step of every switch from now on; nullptr: a switch changes the state
    /// only. It is wiring, not state: it outlives the instance (a test's reset keeps it).
    static void SetEntryStep(EntryStep step) { entryStep = step; }

private:
    static inline EntryStep entryStep = nullptr;
};

} // namespace game
