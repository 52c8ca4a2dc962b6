// Scene loading between states: switches to Loading, loads the scene (at once or over
// several frames, sending LoadingProgress each frame) and then switches to the next state.
#pragma once

#include "engine/routine/Routine.h"
#include "game/core/GameState.h"
#include "game/core/Singleton.h"

#include <string>

namespace game {

class LoadSceneMgr : public Singleton<LoadSceneMgr> {
public:
    /// State Loading, then the synchronous (`syn`) or asynchronous path. The asynchronous path's
    /// first step, which starts the load and sends the first LoadingProgress, runs before this returns.
    void LoadScene(const std::string& sceneName, GameState nextState, bool syn);
    void LoadSceneSyn(const std::string& sceneName, GameState nextState);
    /// Polls the load once per frame; switches to `nextState` once its progress is 1. A scene
    /// that is not in the package ends the routine with an error line (the state stays Loading).
    engine::Routine LoadSceneAsyn(std::string sceneName, GameState nextState);
    void Init() {}
    void Clear() {}
};

} // namespace game
