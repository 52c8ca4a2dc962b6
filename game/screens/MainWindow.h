// The main screen: the level is played while it is open. Opening it starts the level.
// Its menu buttons open the shop, the sign-in and the settings over it; the level goes
// on below them.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/windows/BaseWindowWrapper.h"

namespace game {

class MainWindow : public BaseWindowWrapper<MainWindow> {
    GAME_WINDOW(MainWindow)
public:
    MainWindow() = default;
    /// A copy is a fresh window: its own creation step finds its controls.
    MainWindow(const MainWindow& other) : BaseWindowWrapper(other) {}

    engine::Ref<engine::Button> btnShop;    ///< "Menu/BtnShop"
    engine::Ref<engine::Button> btnSign;    ///< "Menu/BtnSign"
    engine::Ref<engine::Button> btnSetting; ///< "Menu/BtnSetting"

    void OnShopClick();
    void OnSignClick();
    void OnSettingClick();

protected:
    void InitCtrl() override;
    /// Broadcasts OnGameStart, whose listeners set the level up before the window shows.
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
};

} // namespace game
