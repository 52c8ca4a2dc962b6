#include "game/core/GameStateMgr.h"

#include "engine/log/Log.h"
#include "game/battle/BattleMgr.h"
#include "game/screens/BattleWindow.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/LoadingWindow.h"
#include "game/screens/MainWindow.h"
#include "game/windows/WindowMgr.h"

namespace game {

void GameStateMgr::SwitchState(GameState state) {
    if (state == curState) engine::Log::Error("The Same State, Please Check Code");
    preState = curState;
    curState = state;
    WindowMgr& windows = WindowMgr::Instance();
    for (int group = 0; group < kGroupCount; ++group)
        windows.CloseGroupWindow(group);
    switch (curState) {
    case GameState::None:
        return;
    case GameState::Loading:
        windows.OpenWindow<LoadingWindow>();
        return;
    case GameState::Main:
        windows.OpenWindow<MainWindow>();
        return;
    case GameState::Battle:
        windows.OpenWindow<BattleWindow>();
        BattleMgr::Instance().StartBattle(); // the battle state becomes Game
        return;
    case GameState::GameOver:
        windows.OpenWindow<GameOverWindow>();
        return;
    }
    engine::Log::Error("Undefined:" + GameStateName(curState));
}

} // namespace game
