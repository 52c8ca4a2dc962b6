/*
 * Turns an Escape press into one action: closing the top window is tried only if OpenDuringPlay
 * returns false.
 */
#include "game/screens/BackKeyProxy.h"

#include "engine/input/Input.h"
#include "game/screens/PauseWindow.h"
#include "game/windowkit/WindowMgr.h"

namespace game {

void BackKeyProxy::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Press();
}

bool BackKeyProxy::Press() {
    return PauseWindow::OpenDuringPlay() || WindowMgr::Instance().CloseTopWindow();
}

} // namespace game
