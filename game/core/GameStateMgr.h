// The application state. Every switch closes the open windows of groups 0 to 4 and
// then opens the window of the new state.
#pragma once

#include "game/core/GameState.h"
#include "game/core/Singleton.h"

namespace game {

class GameStateMgr : public Singleton<GameStateMgr> {
public:
    GameState curState = GameState::None;
    GameState preState = GameState::None;

    /// Switching to the current state logs an error and still closes and reopens.
    void SwitchState(GameState state);
    void Init() {}
    void Clear() {}

    /// Window groups closed on every switch: one per GameState value.
    static constexpr int kGroupCount = 5;
};

} // namespace game
