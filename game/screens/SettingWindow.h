// The settings screen: the music and vibration switches, kept by SettingsMgr. Each
// switch's button flips it and shows "ON" or "OFF"; the music switch also sets the music
// volume.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/windows/BaseWindowWrapper.h"

namespace game {

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
    GAME_WINDOW(SettingWindow)
public:
    SettingWindow() = default;
    /// A copy is a fresh window: its own creation step finds its controls.
    SettingWindow(const SettingWindow& other) : BaseWindowWrapper(other) {}

    engine::Ref<engine::Button> btnMusic;  ///< "BG/Music/Toggle"
    engine::Ref<engine::Text> txtMusic;    ///< "BG/Music/Toggle/Text"
    engine::Ref<engine::Button> btnVirate; ///< "BG/Vibration/Toggle"
    engine::Ref<engine::Text> txtVirate;   ///< "BG/Vibration/Toggle/Text"
    engine::Ref<engine::Button> btnClose;  ///< "btnClose"

    void OnMusicClick();
    void OnVirateClick();
    void OnCloseClick();

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    void ShowSwitches();
};

} // namespace game
