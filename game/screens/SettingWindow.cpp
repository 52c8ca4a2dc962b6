#include "game/screens/SettingWindow.h"

#include "game/core/SettingsMgr.h"
#include "game/core/SoundMgr.h"
#include "game/windows/Util.h"

namespace game {
namespace {
const engine::Color kOn(0.30f, 0.69f, 0.31f, 1);
const engine::Color kOff(0.62f, 0.62f, 0.62f, 1);

void ShowSwitch(engine::Button* button, engine::Text* caption, bool on) {
    if (caption) caption->text = on ? "ON" : "OFF";
    if (!button) return;
    if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->color = on ? kOn : kOff;
}
} // namespace

void SettingWindow::InitCtrl() {
    btnMusic = Util::GetChildControl<engine::Button>(gameObject(), "BG/Music/Toggle");
    txtMusic = Util::GetChildControl<engine::Text>(gameObject(), "BG/Music/Toggle/Text");
    btnVirate = Util::GetChildControl<engine::Button>(gameObject(), "BG/Vibration/Toggle");
    txtVirate = Util::GetChildControl<engine::Text>(gameObject(), "BG/Vibration/Toggle/Text");
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "btnClose");
}

void SettingWindow::OnPreOpen() {
    ShowSwitches();
}

void SettingWindow::InitMsg() {
    if (engine::Button* b = btnMusic.Get()) b->onClick.AddListener(this, &SettingWindow::OnMusicClick);
    if (engine::Button* b = btnVirate.Get()) b->onClick.AddListener(this, &SettingWindow::OnVirateClick);
    if (engine::Button* b = btnClose.Get()) b->onClick.AddListener(this, &SettingWindow::OnCloseClick);
}

void SettingWindow::ClearMsg() {
    if (engine::Button* b = btnMusic.Get()) b->onClick.RemoveListener(this, &SettingWindow::OnMusicClick);
    if (engine::Button* b = btnVirate.Get()) b->onClick.RemoveListener(this, &SettingWindow::OnVirateClick);
    if (engine::Button* b = btnClose.Get()) b->onClick.RemoveListener(this, &SettingWindow::OnCloseClick);
}

void SettingWindow::OnMusicClick() {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetOpenMusic(!settings.OpenMusic());
    SoundMgr::Instance().SetMusicVol(1, !settings.OpenMusic());
    ShowSwitches();
}

void SettingWindow::OnVirateClick() {
    SettingsMgr& settings = SettingsMgr::Instance();
    settings.SetOpenVirate(!settings.OpenVirate());
    ShowSwitches();
}

void SettingWindow::OnCloseClick() {
    WindowMgr::Instance().CloseWindow<SettingWindow>();
}

void SettingWindow::ShowSwitches() {
    const SettingsMgr& settings = SettingsMgr::Instance();
    ShowSwitch(btnMusic.Get(), txtMusic.Get(), settings.OpenMusic());
    ShowSwitch(btnVirate.Get(), txtVirate.Get(), settings.OpenVirate());
}

} // namespace game
