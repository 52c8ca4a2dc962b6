/*
 * Records a state switch before running the entry step, which therefore reads both new values.
 */
#include "game/core/GameStateMgr.h"

#include "engine/log/Log.h"

namespace game {

void GameStateMgr::SwitchState(GameState state) {
    if (state == curState) engine::Log::Error("The Same State, Please Check Code");
    preState = curState;
    curState = state;
    if (entryStep) entryStep();
}

} // namespace game
