#include "game/screens/MainWindow.h"

#include "engine/time/Time.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/ShotLookMgr.h"
#include "game/core/PauseMgr.h"
#include "game/core/Send.h"
#include "game/core/Util.h"
#include "game/progress/LevelStars.h"
#include "game/progress/ShopMgr.h"
#include "game/progress/SignMgr.h"
#include "game/screens/LevelListWindow.h"
#include "game/screens/LevelReward.h"
#include "game/screens/PauseWindow.h"
#include "game/screens/SettingWindow.h"
#include "game/screens/ShopWindow.h"
#include "game/screens/SignWindow.h"
#include "game/screens/TaskWindow.h"
#include "game/tables/ItemLookTable.h"

#include <utility>

namespace game {

void MainWindow::InitCtrl() {
    btnShop = Util::GetChildControl<engine::Button>(gameObject(), "Menu/BtnShop");
    btnSign = Util::GetChildControl<engine::Button>(gameObject(), "Menu/BtnSign");
    btnSetting = Util::GetChildControl<engine::Button>(gameObject(), "Menu/BtnSetting");
    btnTask = Util::GetChildControl<engine::Button>(gameObject(), "Menu/BtnTask");
    btnLevels = Util::GetChildControl<engine::Button>(gameObject(), "Menu/BtnLevels");
    txtStars = Util::GetChildControl<engine::Text>(gameObject(), "Menu/Stars/Text");
    if (auto* dot = Util::GetChildControl<engine::Transform>(gameObject(), "Menu/BtnSign/Dot"))
        signDot = dot->gameObject();
    hud.Find(gameObject());
    grade.Find(gameObject());
    hints.Find(gameObject());
}

// The look in use follows the item in use: chosen in the shop over a level, it shows on
// the level at once (the gun's balls, the bullets they fire, the balloons still to come).
void MainWindow::OnUseItemChange() {
    ShotLookMgr::Instance().Use(ItemLookTable::Instance().Get(ShopMgr::Instance().LookItemId()));
    PlayerMgr::Instance().OnLookChange();
}

// The look of the item in use is chosen before the level's listeners dress the gun; the
// level's reward counts from the level they have just set up. The level waits, stood
// still, for the player's first press on it (the gun's input path starts it), unless it
// was asked to start at once.
void MainWindow::OnPreOpen() {
    PauseMgr::Instance().Set(PauseReason::WaitingForStart, !std::exchange(startAtOnce, false));
    ShotLookMgr::Instance().Use(ItemLookTable::Instance().Get(ShopMgr::Instance().LookItemId()));
    Send::SendMsg<SendType::OnGameStart>();
    LevelReward::Instance().OnLevelStart();
    ShowSignDot();
    if (engine::Text* stars = txtStars.Get()) stars->text = std::to_string(LevelStars::Instance().Total());
    hud.OnLevelStart();
    hints.OnLevelStart();
    // The finger's own caption says how to aim: the general hint waits.
    if (hints.DragLesson())
        if (engine::CanvasGroup* h = hud.hint.Get()) h->alpha = 0;
}

void MainWindow::Update() {
    hud.Refresh(engine::Time::unscaledDeltaTime());
    grade.Refresh();
    // Under a window that pauses the game the lessons stand still with the level.
    hints.Refresh(WindowMgr::Instance().PausingWindowOpen() ? 0.0f : engine::Time::unscaledDeltaTime());
}

MsgSubscriptions MainWindow::Subscriptions() {
    return {
        Subscribe<SendType::SignDayChange, &MainWindow::OnSignDayChange>(this),
        Subscribe<SendType::UseItemChange, &MainWindow::OnUseItemChange>(this),
        Subscribe<SendType::GetTrapRotation, &MainWindow::OnTrapShot>(this),
    };
}

void MainWindow::InitMsg() {
    if (engine::Button* b = btnShop.Get()) b->onClick.AddListener(this, &MainWindow::OnShopClick);
    if (engine::Button* b = btnSign.Get()) b->onClick.AddListener(this, &MainWindow::OnSignClick);
    if (engine::Button* b = btnSetting.Get()) b->onClick.AddListener(this, &MainWindow::OnSettingClick);
    if (engine::Button* b = btnTask.Get()) b->onClick.AddListener(this, &MainWindow::OnTaskClick);
    if (engine::Button* b = btnLevels.Get()) b->onClick.AddListener(this, &MainWindow::OnLevelsClick);
    if (engine::Button* b = hud.btnPause.Get()) b->onClick.AddListener(this, &MainWindow::OnPauseClick);
    Send::RegisterAll(Subscriptions());
}

void MainWindow::ClearMsg() {
    if (engine::Button* b = btnShop.Get()) b->onClick.RemoveListener(this, &MainWindow::OnShopClick);
    if (engine::Button* b = btnSign.Get()) b->onClick.RemoveListener(this, &MainWindow::OnSignClick);
    if (engine::Button* b = btnSetting.Get()) b->onClick.RemoveListener(this, &MainWindow::OnSettingClick);
    if (engine::Button* b = btnTask.Get()) b->onClick.RemoveListener(this, &MainWindow::OnTaskClick);
    if (engine::Button* b = btnLevels.Get()) b->onClick.RemoveListener(this, &MainWindow::OnLevelsClick);
    if (engine::Button* b = hud.btnPause.Get()) b->onClick.RemoveListener(this, &MainWindow::OnPauseClick);
    Send::UnregisterAll(Subscriptions());
}

// The five windows are modal windows of group 0: opening one neither closes the main
// window nor touches the level, and the next state switch closes them with the rest.
void MainWindow::OnShopClick() {
    WindowMgr::Instance().OpenWindow<ShopWindow>();
}

void MainWindow::OnSignClick() {
    WindowMgr::Instance().OpenWindow<SignWindow>();
}

void MainWindow::OnSettingClick() {
    WindowMgr::Instance().OpenWindow<SettingWindow>();
}

void MainWindow::OnTaskClick() {
    WindowMgr::Instance().OpenWindow<TaskWindow>();
}

void MainWindow::OnLevelsClick() {
    WindowMgr::Instance().OpenWindow<LevelListWindow>();
}

void MainWindow::OnPauseClick() {
    PauseWindow::OpenDuringPlay();
}

// A sign-in uses up today's day (the next waits for tomorrow). The message goes out before
// the signed day's state is recomputed, so the dot is not asked of the sign-in here.
void MainWindow::OnSignDayChange() {
    if (engine::GameObject* dot = signDot.Get()) dot->SetActive(false);
}

void MainWindow::OnTrapShot() {
    hints.OnTrapShot();
}

void MainWindow::ShowSignDot() {
    if (engine::GameObject* dot = signDot.Get()) dot->SetActive(SignMgr::Instance().HasCanSign());
}

} // namespace game
