/*
 * Shows the player's settings and applies each change at once. A click handler stores the new
 * value in SettingsMgr, passes it to the part of the game it concerns, then has ShowSwitches
 * redraw the whole window from the stored values, so no button keeps a state of its own. InitCtrl
 * must come before InitMsg, because it builds the list of language buttons that InitMsg connects
 * and ClearMsg disconnects.
 */
#include "game/screens/SettingWindow.h"

#include "game/core/SettingsMgr.h"
#include "game/core/SoundMgr.h"
#include "game/core/Util.h"
#include "game/tables/GameText.h"

namespace game {
namespace {
const engine::Color kOn(0.30f, 0.69f, 0.31f, 1);
const engine::Color kOff(0.45f, 0.45f, 0.47f, 1);

// Caption and button are handled apart, so a missing one does not stop the other from being
// updated.
void ShowSwitch(engine::Button* button, engine::Text* caption, bool on) {
    if (caption) caption->text = GameText::Get(on ? "settings.on" : "settings.off");
    if (!button) return;
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->color = on ? kOn : kOff;
}
// Uses the off colour whatever the stored setting is, so a switch left on does not look lit on a
// device that cannot rumble.
void ShowUnavailable(engine::Button* button, engine::Text* caption) {
    if (caption) caption->text = GameText::Get("settings.none");
    if (!button) return;
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->color = kOff;
}
} // namespace

void SettingWindow::InitCtrl() {
    btnMusic = Util::GetChildControl<engine::Button>(gameObject(), "BG/Music/Toggle");
    txtMusic = Util::GetChildControl<engine::Text>(gameObject(), "BG/Music/Toggle/Text");
    btnVirate = Util::GetChildControl<engine::Button>(gameObject(), "BG/Vibration/Toggle");
    txtVirate = Util::GetChildControl<engine::Text>(gameObject(), "BG/Vibration/Toggle/Text");
    btnSound = Util::GetChildControl<engine::Button>(gameObject(), "BG/Sound/Toggle");
    txtSound = Util::GetChildControl<engine::Text>(gameObject(), "BG/Sound/Toggle/Text");
    txtNoRumble = Util::GetChildControl<engine::Text>(gameObject(), "BG/Vibration/Note");
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "btnClose");
    // ShowSwitches may disable this button, and its image already gets its colour from there;
    // white is meant to add no second tint.
    if (engine::Button* b = btnVirate.Get()) b->disabledColor = engine::Color::White(); // tinted here
    // The template decides which languages are offered: each direct child with a Button becomes an
    // entry, and its object name is the code passed on when pressed. Other children are skipped.
    // Entries are appended, so this counts on running once per window.
    if (auto* row = Util::GetChildControl<engine::Transform>(gameObject(), "BG/Language"))
        for (int i = 0; i < row->childCount(); ++i)
            if (auto* b = row->GetChild(i)->gameObject()->GetComponent<engine::Button>())
                languageButtons.push_back({b->gameObject()->name, b, 0});
}

void SettingWindow::OnPreOpen() {
    ShowSwitches();
}

void SettingWindow::InitMsg() {
    if (engine::Button* b = btnMusic.Get()) b->onClick.AddListener(this, &SettingWindow::OnMusicClick);
    if (engine::Button* b = btnVirate.Get()) b->onClick.AddListener(this, &SettingWindow::OnVirateClick);
    if (engine::Button* b = btnSound.Get()) b->onClick.AddListener(this, &SettingWindow::OnSoundClick);
    if (engine::Button* b = btnClose.Get()) b->onClick.AddListener(this, &SettingWindow::OnCloseClick);
    // A lambda cannot be named again for removal the way an object and method can, so its id is
    // kept for ClearMsg. The code is captured by value and does not depend on the list entry.
    for (LanguageButton& l : languageButtons)
        if (engine::Button* b = l.button.Get())
            l.listener = b->onClick.AddListener([this, code = l.code] { OnLanguageClick(code); });
}

void SettingWindow::ClearMsg() {
    if (engine::Button* b = btnMusic.Get()) b->onClick.RemoveListener(this, &SettingWindow::OnMusicClick);
    if (engine::Button* b = btnVirate.Get()) b->onClick.RemoveListener(this, &SettingWindow::OnVirateClick);
    if (engine::Button* b = btnSound.Get()) b->onClick.RemoveListener(this, &SettingWindow::OnSoundClick);
    if (engine::Button* b = btnClose.Get()) b->onClick.RemoveListener(this, &SettingWindow::OnCloseClick);
    for (LanguageButton& l : languageButtons)
        if (engine::Button* b = l.button.Get()) b->onClick.RemoveListener(l.listener);
}

void SettingWindow::OnMusicClick() {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetOpenMusic(!settings.OpenMusic());
    // The setting is asked again after the flip: if music was on before the click, OpenMusic() is
    // now false and the second argument is true.
    SoundMgr::Instance().SetMusicVol(1, !settings.OpenMusic());
    ShowSwitches();
}

// A rumble as the switch turns on tells the player what it does.
void SettingWindow::OnVirateClick() {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetOpenVirate(!settings.OpenVirate());
    settings.Vibrate(SettingsMgr::HIT_STRENGTH, SettingsMgr::HIT_MS);
    ShowSwitches();
}

void SettingWindow::OnSoundClick() {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetOpenSound(!settings.OpenSound());
    // As with the music, the second argument is the opposite of the value just stored, so the flip
    // has to come first.
    SoundMgr::Instance().SetSoundVo(1, !settings.OpenSound());
    ShowSwitches();
}

void SettingWindow::OnCloseClick() {
    WindowMgr::Instance().CloseWindow<SettingWindow>();
}

void SettingWindow::OnLanguageClick(const std::string& code) {
    // On false neither the texts nor the lit button change, so the language shown does not drift
    // from the stored one.
    if (!SettingsMgr::Instance().SetLanguage(code)) return;
    GameText::Instance().SetLanguage(code);
    // Needed after the text table has switched: the captions and the note are copied strings, set
    // here from GameText, and would otherwise stay in the old language.
    ShowSwitches();
}

void SettingWindow::ShowSwitches() {
    const SettingsMgr& settings = SettingsMgr::Instance();
    ShowSwitch(btnMusic.Get(), txtMusic.Get(), settings.OpenMusic());
    ShowSwitch(btnSound.Get(), txtSound.Get(), settings.OpenSound());
    // Without a device the switch cannot do anything: it says so instead of showing a state.
    const bool canRumble = settings.CanVibrate();
    // Order matters: this draws the normal state, and ShowUnavailable then writes over it when
    // nothing can rumble. The other way round, ON or OFF would win.
    ShowSwitch(btnVirate.Get(), txtVirate.Get(), settings.OpenVirate());
    if (engine::Button* b = btnVirate.Get()) b->interactable = canRumble;
    if (!canRumble) ShowUnavailable(btnVirate.Get(), txtVirate.Get());
    // The lit button follows the language GameText is using; if no button's code matches it, all
    // of them are grey.
    const std::string language = GameText::Instance().language;
    for (const LanguageButton& l : languageButtons)
        if (engine::Button* b = l.button.Get())
            if (auto* image = b->gameObject()->GetComponent<engine::Image>()) image->color = l.code == language ? kOn : kOff;
    if (engine::Text* note = txtNoRumble.Get()) {
        note->text = GameText::Get("settings.noRumble");
        note->gameObject()->SetActive(!canRumble);
    }
}

} // namespace game
