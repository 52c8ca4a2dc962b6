/*
 * Takes the application through Loading into the next state, either in one call or by a routine
 * that polls the load each frame. The next state is entered only after the load, so its entry step
 * comes after the scene change.
 */
#include "game/core/LoadSceneMgr.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/core/CoDelegator.h"
#include "game/core/GameStateMgr.h"
#include "game/core/RunStop.h"
#include "game/core/Send.h"

namespace game {

void LoadSceneMgr::LoadScene(const std::string& sceneName, GameState nextState, bool syn) {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    if (syn) {
        LoadSceneSyn(sceneName, nextState);
        return;
    }
    CoDelegator::StartRoutine(LoadSceneAsyn(sceneName, nextState));
}

void LoadSceneMgr::LoadSceneSyn(const std::string& sceneName, GameState nextState) {
    engine::SceneManager::LoadScene(sceneName);
    GameStateMgr::Instance().SwitchState(nextState);
}

// The name is taken by value because the routine outlives the call that started it.
engine::Routine LoadSceneMgr::LoadSceneAsyn(std::string sceneName, GameState nextState) {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneName);
    while (op->progress() < 1.0f) {
        // A missing scene never completes; polling it would send progress 0 for ever.
        if (op->failed()) {
            engine::Log::Error("LoadSceneAsyn: scene " + sceneName + " is not in the package; staying in " +
                               GameStateName(GameStateMgr::Instance().curState));
            RunStop::CannotGoOn("the scene " + sceneName + " cannot be loaded");
            co_return;
        }
        // Only values below 1 are sent, since completion ends the loop; listeners learn of it
        // through the state switch.
        Send::SendMsg<SendType::LoadingProgress>({op->progress()});
        co_await engine::NextFrame{};
    }
    // If the load is complete at the first check, this runs before LoadScene returns.
    GameStateMgr::Instance().SwitchState(nextState);
}

} // namespace game
