#include "game/screens/GameOverWindow.h"

#include "game/analytics/AttributionMgr.h"
#include "game/analytics/SocialEventMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/LoadSceneMgr.h"
#include "game/windows/Util.h"

namespace game {
namespace {
constexpr const char* kNext = "Next";
constexpr const char* kRestart = "Restart";
constexpr const char* kPassed = "过关";
} // namespace

void GameOverWindow::InitCtrl() {
    btnGameOver = Util::GetChildControl<engine::Button>(gameObject(), "BG/BtnGO");
    txtGameOver = Util::GetChildControl<engine::Text>(gameObject(), "BG/BtnGO/Text");
    txtTitle = Util::GetChildControl<engine::Text>(gameObject(), "BG/Title");
    imgCry = Util::GetChildControl<engine::Image>(gameObject(), "BG/ImgCry");
    imgSmile = Util::GetChildControl<engine::Image>(gameObject(), "BG/ImgSmile");
}

void GameOverWindow::OnGameOver(bool isSuccess) {
    if (engine::Text* caption = txtGameOver.Get()) caption->text = isSuccess ? kNext : kRestart;
    if (engine::Text* title = txtTitle.Get()) title->text = isSuccess ? "YOU WIN!" : "YOU LOSE!";
    if (engine::Image* cry = imgCry.Get()) cry->gameObject()->SetActive(!isSuccess);
    if (engine::Image* smile = imgSmile.Get()) smile->gameObject()->SetActive(isSuccess);
}

void GameOverWindow::InitMsg() {
    if (engine::Button* button = btnGameOver.Get())
        button->onClick.AddListener(this, &GameOverWindow::OnButtonClick);
}

void GameOverWindow::ClearMsg() {
    if (engine::Button* button = btnGameOver.Get())
        button->onClick.RemoveListener(this, &GameOverWindow::OnButtonClick);
}

void GameOverWindow::OnButtonClick() {
    WindowMgr::Instance().CloseWindow<GameOverWindow>();
    engine::Text* caption = txtGameOver.Get();
    if (!caption) return;
    const std::string action = caption->text;
    if (action == kNext) {
        LevelMgr& levels = LevelMgr::Instance();
        const int level = levels.Level();
        SocialEventMgr::Instance().Log_Social_Event(kPassed, nlohmann::json(level), std::string(kPassed));
        AttributionMgr::Instance().Log_Event(kPassed, nlohmann::json(level), std::string(kPassed));
        levels.LevelUp();
    } else if (action != kRestart) {
        return;
    }
    LoadSceneMgr::Instance().LoadScene(LevelMgr::SceneNameOfStoredLevel(), GameState::Main, false);
}

} // namespace game
