#include "game/core/GameStateMgr.h"

#include "engine/log/Log.h"
#include "game/battle/BattleMgr.h"
#include "game/core/RunStop.h"
#include "game/screens/BattleWindow.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/LoadingWindow.h"
#include "game/screens/MainWindow.h"
#include "game/windows/WindowMgr.h"

namespace game {
namespace {

// The flow goes through each state's window: without it the run cannot go on.
template <class T>
void Open(WindowMgr& windows) {
    windows.OpenWindow<T>();
    const std::string name(T::kWindowName);
    if (!windows.GetWindow(name)) RunStop::CannotGoOn("the window " + name + " cannot be created (ui/Win_" + name + ")");
}

} // namespace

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
        Open<LoadingWindow>(windows);
        return;
    case GameState::Main:
        Open<MainWindow>(windows);
        return;
    case GameState::Battle:
        Open<BattleWindow>(windows);
        BattleMgr::Instance().StartBattle(); // the battle state becomes Game
        return;
    case GameState::GameOver:
        Open<GameOverWindow>(windows);
        return;
    }
    engine::Log::Error("Undefined:" + GameStateName(curState));
}

} // namespace game
