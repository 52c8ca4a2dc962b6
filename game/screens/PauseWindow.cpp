/*
 * Stops a running level for the player and offers resume, restart and settings. The way in is
 * OpenDuringPlay, which opens the window only when CanPause agrees. From OnPreOpen to OnClose the
 * window holds its own reason in PauseMgr, and both ways out, resume and restart, go through
 * CloseWindow.
 */
#include "game/screens/PauseWindow.h"

#include "game/battle/PlayerMgr.h"
#include "game/core/GameStateMgr.h"
#include "game/core/PauseMgr.h"
#include "game/core/Util.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/SettingWindow.h"

namespace game {

bool PauseWindow::CanPause() {
    const PauseMgr& pause = PauseMgr::Instance();
    // A level still waiting for its first press is not running yet, so it does not count as play,
    // nor does one without a player object.
    return GameStateMgr::Instance().curState == GameState::Main && PlayerMgr::Instance().player &&
           !PlayerMgr::Instance().isGameOver && !pause.Holds(PauseReason::WaitingForStart) &&
           !WindowMgr::Instance().PausingWindowOpen();
}

bool PauseWindow::OpenDuringPlay() {
    if (!CanPause()) return false;
    WindowMgr::Instance().OpenWindow<PauseWindow>();
    // The answer is read from the window itself after the call, so true means it really stands
    // open; the null test must come first.
    return Instance() && Instance()->hasOpen;
}

void PauseWindow::InitCtrl() {
    btnResume = Util::GetChildControl<engine::Button>(gameObject(), "BG/BtnResume");
    btnRestart = Util::GetChildControl<engine::Button>(gameObject(), "BG/BtnRestart");
    btnSetting = Util::GetChildControl<engine::Button>(gameObject(), "BG/BtnSetting");
}

// The window's own reason, beside the one every open window holds: the player paused.
void PauseWindow::OnPreOpen() {
    PauseMgr::Instance().Hold(PauseReason::PauseWindow);
}

void PauseWindow::OnClose() {
    PauseMgr::Instance().Release(PauseReason::PauseWindow);
    BaseWindowWrapper::OnClose();
}

void PauseWindow::InitMsg() {
    if (engine::Button* b = btnResume.Get()) b->onClick.AddListener(this, &PauseWindow::OnResumeClick);
    if (engine::Button* b = btnRestart.Get()) b->onClick.AddListener(this, &PauseWindow::OnRestartClick);
    if (engine::Button* b = btnSetting.Get()) b->onClick.AddListener(this, &PauseWindow::OnSettingClick);
}

void PauseWindow::ClearMsg() {
    if (engine::Button* b = btnResume.Get()) b->onClick.RemoveListener(this, &PauseWindow::OnResumeClick);
    if (engine::Button* b = btnRestart.Get()) b->onClick.RemoveListener(this, &PauseWindow::OnRestartClick);
    if (engine::Button* b = btnSetting.Get()) b->onClick.RemoveListener(this, &PauseWindow::OnSettingClick);
}

void PauseWindow::OnResumeClick() {
    WindowMgr::Instance().CloseWindow<PauseWindow>();
}

void PauseWindow::OnRestartClick() {
    // Closing comes first: OnClose gives up this window's pause reason, which the restarted level
    // must not inherit.
    WindowMgr::Instance().CloseWindow<PauseWindow>();
    GameOverWindow::RestartLevel();
}

// The settings open over the pause window, which stays open below them.
void PauseWindow::OnSettingClick() {
    WindowMgr::Instance().OpenWindow<SettingWindow>();
}

} // namespace game
