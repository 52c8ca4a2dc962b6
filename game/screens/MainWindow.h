// The main screen: the level is played while it is open. Opening it starts the level.
// Its menu buttons open the shop, the daily reward, the tasks and the settings over it; the level goes
// on below them; a red dot on the sign-in button tells that a day can be signed.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/core/MsgPayload.h"
#include "game/core/MsgSubscription.h"
#include "game/windows/BaseWindowWrapper.h"

namespace game {

class MainWindow : public BaseWindowWrapper<MainWindow> {
    GAME_WINDOW(MainWindow)
public:
    MainWindow() = default;
    /// A copy is a fresh window: its own creation step finds its controls.
    MainWindow(const MainWindow& other) : BaseWindowWrapper(other) {}

    engine::Ref<engine::Button> btnShop;     ///< "Menu/BtnShop"
    engine::Ref<engine::Button> btnSign;     ///< "Menu/BtnSign"
    engine::Ref<engine::Button> btnSetting;  ///< "Menu/BtnSetting"
    engine::Ref<engine::Button> btnTask;     ///< "Menu/BtnTask"
    engine::Ref<engine::GameObject> signDot; ///< "Menu/BtnSign/Dot": shown while a day can be signed

    void OnShopClick();
    void OnSignClick();
    void OnSettingClick();
    void OnTaskClick();
    /// Bus listener of SignDayChange: the dot follows the sign-in.
    void OnSignDayChange(const MsgPayload& objs);
    /// Shows the dot when a day can be signed today.
    void ShowSignDot();

    /// The level is played on this screen.
    bool PausesPlay() const override { return false; }

protected:
    void InitCtrl() override;
    /// Broadcasts OnGameStart, whose listeners set the level up before the window shows.
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    /// The bus subscriptions InitMsg registers and ClearMsg removes.
    MsgSubscriptions Subscriptions();
};

} // namespace game
