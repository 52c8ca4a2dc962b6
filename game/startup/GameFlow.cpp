#include "game/startup/GameFlow.h"

#include "engine/log/Log.h"
#include "game/battle/BattleMgr.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/GameStateMgr.h"
#include "game/core/PauseMgr.h"
#include "game/core/RunStop.h"
#include "game/screens/BattleWindow.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/LoadingWindow.h"
#include "game/screens/MainWindow.h"
#include "game/screens/PauseWindow.h"
#include "game/windowkit/WindowMgr.h"

namespace game {
namespace {

// The flow goes through each state's window: without it the run cannot go on.
template <class T>
void Open(WindowMgr& windows) {
    windows.OpenWindow<T>();
    const std::string name(T::kWindowName);
    // Looked up by name after opening, so that a window that could not be created stops the run
    // here instead of leaving a state without its screen.
    if (!windows.GetWindow(name)) RunStop::CannotGoOn("the window " + name + " cannot be created (ui/Win_" + name + ")");
}

} // namespace

void GameFlow::Wire() {
    GameStateMgr::SetEntryStep(&GameFlow::EnterState);
    PlayerMgr::SetResultView(&GameFlow::ShowResult);
    // A level left for another app, a minimised window or a hidden tab is paused in the
    // pause window: coming back, the player resumes it when ready.
    PauseMgr::SetHiddenStep([] { PauseWindow::OpenDuringPlay(); });
}

void GameFlow::EnterState() {
    WindowMgr& windows = WindowMgr::Instance();
    for (int group = 0; group < kGroupCount; ++group)
        windows.CloseGroupWindow(group);
    const GameState state = GameStateMgr::Instance().curState;
    switch (state) {
    case GameState::None:
        // The groups are already closed, so None opens nothing in their place.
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
    // Each case above returns, so only a value that matches none of them gets here.
    engine::Log::Error("Undefined:" + GameStateName(state));
}

void GameFlow::ShowResult(bool isSuccess) {
    if (GameOverWindow* window = GameOverWindow::Instance()) {
        window->OnGameOver(isSuccess);
        window->hasOpen = false;
    } else {
        engine::Log::Error("PlayerMgr: no game-over window to show the result");
    }
}

} // namespace game
