// The settings screen: the music, sound effects and vibration switches and the interface
// language, kept by SettingsMgr. Each switch's button flips it and shows "ON" or "OFF"; the
// music and effects switches also set their channel's volume, and switching vibration on
// gives a short rumble. Where the device has nothing to rumble the vibration switch is
// disabled and says so. The language row has one button per language, named by its code
// ("BG/Language/en", "BG/Language/zh"); the chosen one is lit and every text follows at once.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"
#include "game/windowkit/BaseWindowWrapper.h"

#include <string>
#include <vector>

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
    engine::Ref<engine::Button> btnSound;  ///< "BG/Sound/Toggle"
    engine::Ref<engine::Text> txtSound;    ///< "BG/Sound/Toggle/Text"
    engine::Ref<engine::Text> txtNoRumble; ///< "BG/Vibration/Note": shown when nothing can rumble
    engine::Ref<engine::Button> btnClose;  ///< "btnClose"

    /// A language button of "BG/Language", named by the language's code.
    struct LanguageButton {
        std::string code;
        engine::Ref<engine::Button> button;
        engine::ListenerId listener = 0;
    };
    std::vector<LanguageButton> languageButtons;

    void OnMusicClick();
    void OnVirateClick();
    void OnSoundClick();
    void OnCloseClick();
    /// Makes `code` the interface language: stored, and shown at once everywhere.
    void OnLanguageClick(const std::string& code);

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

private:
    void ShowSwitches();
};

} // namespace game
