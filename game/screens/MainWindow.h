// The main screen: the level is played while it is open. Opening it sets the level up,
// which then waits for the player's first press on it. While it waits, the menu buttons
// open the shop, the daily reward, the tasks and the settings over it (the level stands
// still below them); a red dot on the sign-in button tells that a day can be signed.
// The menu also shows the stars won over all levels, and its level button opens the list of
// levels reached, to play one again.
// During play the overlay shows the level, the track walked, the gold and the score, and a
// button pauses.
// The menu also shows the player's grade with a bar of the experience toward the next.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/MsgSubscription.h"
#include "game/screens/FirstPlayHints.h"
#include "game/screens/GradeView.h"
#include "game/screens/PlayHud.h"
#include "game/windowkit/BaseWindowWrapper.h"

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
    engine::Ref<engine::Button> btnLevels;   ///< "Menu/BtnLevels"
    engine::Ref<engine::Text> txtStars;      ///< "Menu/Stars/Text": the stars of all levels
    engine::Ref<engine::GameObject> signDot; ///< "Menu/BtnSign/Dot": shown while a day can be signed

    /// The hint, the menu and the play overlay (level, track progress, gold, pause button).
    PlayHud hud;
    /// The player's grade and experience on the menu.
    GradeView grade;
    /// The first play's lessons over the level: the finger, the ring around a trap switch.
    FirstPlayHints hints;

    void OnShopClick();
    void OnSignClick();
    void OnSettingClick();
    void OnTaskClick();
    void OnLevelsClick();
    /// The pause button: the pause window over the level.
    void OnPauseClick();
    /// Bus listener of UseItemChange: the level on screen takes the new item's look.
    void OnUseItemChange();
    /// Bus listener of SignDayChange: the dot follows the sign-in.
    void OnSignDayChange();
    /// Bus listener of GetTrapRotation: a trap switch was shot.
    void OnTrapShot();
    /// Shows the dot when a day can be signed today.
    void ShowSignDot();

    /// The level is played on this screen.
    bool PausesPlay() const override { return false; }

    /// The next level set up here starts at once instead of waiting for the first press on
    /// it with the menu shown (a level played again after a loss). Counts for one start.
    void StartNextLevelAtOnce() { startAtOnce = true; }

protected:
    void InitCtrl() override;
    /// Broadcasts OnGameStart, whose listeners set the level up before the window shows.
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    /// The bus subscriptions InitMsg registers and ClearMsg removes.
    MsgSubscriptions Subscriptions();
    /// Keeps the overlay in step with the level.
    void Update() override;

private:
    bool startAtOnce = false;
};

} // namespace game
