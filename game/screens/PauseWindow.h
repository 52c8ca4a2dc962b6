// The pause screen, opened by the pause button during play (or OpenDuringPlay): resume,
// restart the level, or the settings over it. While it is open the game stands still.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/windowkit/BaseWindowWrapper.h"

namespace game {

class PauseWindow : public BaseWindowWrapper<PauseWindow> {
    GAME_WINDOW(PauseWindow)
public:
    PauseWindow() = default;
    /// A copy is a fresh window: its own creation step finds its controls.
    PauseWindow(const PauseWindow& other) : BaseWindowWrapper(other) {}

    engine::Ref<engine::Button> btnResume;  ///< "BG/BtnResume"
    engine::Ref<engine::Button> btnRestart; ///< "BG/BtnRestart"
    engine::Ref<engine::Button> btnSetting; ///< "BG/BtnSetting"

    /// Opens the pause window when a level is being played: it has started, is not over,
    /// and no other window is over it. True when it opened. (The desktop binds a key to it.)
    static bool OpenDuringPlay();
    /// True while a level is being played (see OpenDuringPlay).
    static bool CanPause();

    void OnResumeClick();
    /// Plays the level again from its start, the way the game-over window's "Restart" does.
    void OnRestartClick();
    void OnSettingClick();

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    void OnClose() override;
};

} // namespace game
