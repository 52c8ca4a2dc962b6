#include "game/screens/GameOverWindow.h"

#include "game/analytics/AttributionMgr.h"
#include "game/analytics/SocialEventMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/LoadSceneMgr.h"
#include "game/core/PauseMgr.h"
#include "game/screens/TaskText.h"
#include "game/tables/GameText.h"
#include "game/tables/RefTask.h"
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
    txtLevel = Util::GetChildControl<engine::Text>(gameObject(), "BG/Level");
    imgCry = Util::GetChildControl<engine::Image>(gameObject(), "BG/ImgCry");
    imgSmile = Util::GetChildControl<engine::Image>(gameObject(), "BG/ImgSmile");
    txtReward = Util::GetChildControl<engine::Text>(gameObject(), "BG/Reward");
    txtTaskDone = Util::GetChildControl<engine::Text>(gameObject(), "BG/TaskDone");
}

void GameOverWindow::OnGameOver(bool isSuccess) {
    pendingResult = isSuccess;
    if (engine::Text* caption = txtGameOver.Get()) caption->text = isSuccess ? kNext : kRestart;
    if (engine::Text* title = txtTitle.Get()) title->text = isSuccess ? "YOU WIN!" : "YOU LOSE!";
    if (engine::Text* level = txtLevel.Get()) level->text = LevelLine(LevelMgr::Instance().Level(), isSuccess);
    if (engine::Image* cry = imgCry.Get()) cry->gameObject()->SetActive(!isSuccess);
    if (engine::Image* smile = imgSmile.Get()) smile->gameObject()->SetActive(isSuccess);
}

// Opened once per level end; a window opened without a result shows no reward.
void GameOverWindow::OnPreOpen() {
    engine::Text* reward = txtReward.Get();
    engine::Text* tasks = txtTaskDone.Get();
    if (!pendingResult) {
        if (reward) reward->text.clear();
        if (tasks) tasks->text.clear();
        return;
    }
    const LevelResult& result = LevelReward::Instance().Apply(*pendingResult);
    pendingResult.reset();
    if (reward) reward->text = RewardText(result);
    if (tasks) tasks->text = TaskDoneText(result);
}

std::string GameOverWindow::TaskDoneText(const LevelResult& result) {
    std::string text;
    for (int32_t id : result.tasksDone) {
        std::shared_ptr<const RefTask> task = RefTask::GetRef(id);
        if (!task) continue; // the error line is GetRef's
        if (!text.empty()) text += "\n";
        text += GameText::Format("task.completed", TaskText::Condition(*task));
    }
    return text;
}

std::string GameOverWindow::LevelLine(int level, bool isSuccess) {
    return GameText::Format(isSuccess ? "result.won" : "result.lost", std::to_string(level));
}

std::string GameOverWindow::RewardText(const LevelResult& result) {
    std::string text;
    if (result.gold > 0 || result.exp > 0)
        text = "<color=#E69A00>" + GameText::Format("result.gold", std::to_string(result.gold)) +
               "</color>   <color=#3F8FE0>" + GameText::Format("result.exp", std::to_string(result.exp)) + "</color>\n";
    text += GameText::Format("result.score", std::to_string(result.score)) + "   ";
    text += result.newBest ? "<color=#E53935>" + GameText::Get("result.newBest") + "</color>"
                           : GameText::Format("result.best", std::to_string(result.bestScore));
    return text;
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
    RestartLevel();
}

// The level being left stands still while the next one loads; the next level's start
// holds the game until the player's first press on it.
void GameOverWindow::RestartLevel() {
    PauseMgr::Instance().Hold(PauseReason::WaitingForStart);
    LoadSceneMgr::Instance().LoadScene(LevelMgr::SceneNameOfStoredLevel(), GameState::Main, false);
}

} // namespace game
