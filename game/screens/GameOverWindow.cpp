/*
 * Runs the result window in two steps: OnGameOver stores the outcome and sets the captions, and
 * OnPreOpen turns that stored outcome into a reward and a result to show. From then on Update
 * feeds the time since opening to ShowCount, which derives the score and the stars from that time
 * alone. OnGameOver has to come before the opening, or the window shows no reward. The buttons
 * close the window first and then load a level's scene.
 */
#include "game/screens/GameOverWindow.h"

#include "engine/time/Time.h"
#include "game/analytics/AttributionMgr.h"
#include "game/analytics/SocialEventMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/LoadSceneMgr.h"
#include "game/core/PauseMgr.h"
#include "game/core/Util.h"
#include "game/screens/MainWindow.h"
#include "engine/tween/Tween.h"
#include "game/progress/GradeMgr.h"
#include "game/screens/TaskText.h"
#include "game/tables/GameText.h"
#include "game/tables/RefTask.h"

#include <algorithm>

namespace game {
namespace {
// These two captions are also the keys OnButtonClick compares with the button's text, so showing
// any other wording on the button leaves it closing the window and doing nothing more.
constexpr const char* kNext = "Next";
constexpr const char* kRestart = "Restart";
constexpr const char* kPassed = "过关";
} // namespace

// The paths must match the window's object tree. Later code tests each control before using it, so
// a control that is not found is skipped rather than stopping the window.
void GameOverWindow::InitCtrl() {
    btnGameOver = Util::GetChildControl<engine::Button>(gameObject(), "BG/BtnGO");
    txtGameOver = Util::GetChildControl<engine::Text>(gameObject(), "BG/BtnGO/Text");
    txtTitle = Util::GetChildControl<engine::Text>(gameObject(), "BG/Title");
    txtLevel = Util::GetChildControl<engine::Text>(gameObject(), "BG/Level");
    imgCry = Util::GetChildControl<engine::Image>(gameObject(), "BG/ImgCry");
    imgSmile = Util::GetChildControl<engine::Image>(gameObject(), "BG/ImgSmile");
    txtReward = Util::GetChildControl<engine::Text>(gameObject(), "BG/Reward");
    txtTaskDone = Util::GetChildControl<engine::Text>(gameObject(), "BG/TaskDone");
    txtScore = Util::GetChildControl<engine::Text>(gameObject(), "BG/Score");
    if (auto* stars = Util::GetChildControl<engine::Transform>(gameObject(), "BG/Stars")) goStars = stars->gameObject();
    // The objects count from 1 and the array from 0: starFill[0] is the fill of "Star1".
    for (int i = 0; i < 3; ++i)
        starFill[i] = Util::GetChildControl<engine::Transform>(gameObject(), "BG/Stars/Star" + std::to_string(i + 1) + "/Fill");
    btnMenu = Util::GetChildControl<engine::Button>(gameObject(), "BG/BtnMenu");
    txtMenu = Util::GetChildControl<engine::Text>(gameObject(), "BG/BtnMenu/Text");
    txtLevelUp = Util::GetChildControl<engine::Text>(gameObject(), "BG/LevelUp/Text");
}

// Nothing is paid here. The outcome waits in pendingResult until OnPreOpen takes it.
void GameOverWindow::OnGameOver(bool isSuccess) {
    pendingResult = isSuccess;
    if (engine::Text* caption = txtGameOver.Get()) caption->text = isSuccess ? kNext : kRestart;
    if (engine::Text* title = txtTitle.Get()) title->text = isSuccess ? "YOU WIN!" : "YOU LOSE!";
    if (engine::Text* level = txtLevel.Get()) level->text = LevelLine(LevelMgr::Instance().Level(), isSuccess);
    if (engine::Image* cry = imgCry.Get()) cry->gameObject()->SetActive(!isSuccess);
    if (engine::Image* smile = imgSmile.Get()) smile->gameObject()->SetActive(isSuccess);
    if (engine::Button* menu = btnMenu.Get()) menu->gameObject()->SetActive(!isSuccess);
    if (engine::Text* menu = txtMenu.Get()) menu->text = GameText::Get("result.menu");
}

// Opened once per level end; a window opened without a result shows no reward.
void GameOverWindow::OnPreOpen() {
    engine::Text* reward = txtReward.Get();
    engine::Text* tasks = txtTaskDone.Get();
    // Emptying the last result first keeps Update from counting when this opening has none, since
    // ShowCount reads the result without testing for it.
    shown.reset();
    shownFor = 0;
    // This asks whether an outcome was stored, not whether it was a win: a stored loss holds false
    // and still goes on to Apply.
    if (!pendingResult) {
        if (reward) reward->text.clear();
        if (tasks) tasks->text.clear();
        if (engine::Text* score = txtScore.Get()) score->text.clear();
        if (engine::GameObject* stars = goStars.Get()) stars->SetActive(false);
        ShowLevelUp(0);
        return;
    }
    // Read before Apply, which may raise the grade; read afterwards, the two grades would be equal
    // and the ribbon would not show.
    const int32_t gradeBefore = GradeMgr::Instance().CurGrade();
    const LevelResult& result = LevelReward::Instance().Apply(*pendingResult);
    // Used up here, so opening the window again without a new OnGameOver does not apply the reward
    // a second time.
    pendingResult.reset();
    // The window's own copy, which later frames count from. It must be set before ShowCount runs.
    shown = result;
    if (reward) reward->text = RewardText(result);
    if (tasks) tasks->text = TaskDoneText(result);
    if (engine::GameObject* stars = goStars.Get()) stars->SetActive(true); // grey after a loss
    // Draws the start of the count at once: score 0 and no star filled, instead of what the last
    // opening left behind.
    ShowCount(0);
    // Going from grade 3 to 5 shows the ribbon once, with 5; staying at 3 hides it.
    const int32_t gradeAfter = GradeMgr::Instance().CurGrade();
    // (A grade of 0 is a grade never loaded from the store: no level to have risen from.)
    ShowLevelUp(gradeBefore > 0 && gradeAfter > gradeBefore ? gradeAfter : 0);
}

// Time keeps adding up after the count has ended, which is harmless because the score, the stars
// and the pop all stop at their final values.
void GameOverWindow::Update() {
    if (!shown) return;
    shownFor += engine::Time::unscaledDeltaTime();
    ShowCount(shownFor);
}

// Needs a result in shown. It keeps no state of its own between calls, so a long frame skips ahead
// without losing a step.
void GameOverWindow::ShowCount(float seconds) {
    if (engine::Text* score = txtScore.Get()) score->text = ScoreText(ScoreShownAt(shown->score, seconds));
    const int filled = StarsShownAt(shown->stars, seconds);
    for (int i = 0; i < 3; ++i) {
        engine::Transform* fill = starFill[i].Get();
        if (!fill) continue;
        // Switches the fill only when its state changes, not on each frame of the count.
        if (fill->gameObject()->activeSelf() != (i < filled)) fill->gameObject()->SetActive(i < filled);
        // A star pops in bigger and settles to its size.
        const float since = seconds - kStarSeconds * static_cast<float>(i + 1);
        // The first star fills at 0.35 s with scale 1.6, is at 1.3 by 0.45 s and settles at 1 by
        // 0.55 s. The max stops it shrinking below 1 afterwards.
        const float pop = i < filled ? 1.0f + 0.6f * std::max(0.0f, 1.0f - since / kPopSeconds) : 1.0f;
        fill->SetLocalScale(engine::Vector3(pop, pop, 1));
    }
}

// Halfway, at 0.6 s, a score of 1230 shows as 615. The product is taken in double so that large
// scores keep their digits, and the end returns the score itself, free of rounding.
int32_t GameOverWindow::ScoreShownAt(int32_t score, float seconds) {
    if (seconds >= kCountSeconds) return score;
    if (seconds <= 0) return 0;
    return static_cast<int32_t>(static_cast<double>(score) * seconds / kCountSeconds);
}

// At 0.8 s two stars are due (0.8 / 0.35 is about 2.3), but a result with one star still shows
// one. The inner clamp keeps the limit within 0 to 3, the size of starFill.
int GameOverWindow::StarsShownAt(int stars, float seconds) {
    const int due = static_cast<int>(seconds / kStarSeconds);
    return std::clamp(due, 0, std::clamp(stars, 0, 3));
}

// A comma goes in wherever the digits left are a multiple of three: "1230" has three left after
// the "1" and becomes "1,230". The test for '-' keeps -123 from turning into "-,123".
std::string GameOverWindow::ScoreText(int32_t score) {
    const std::string digits = std::to_string(score);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        const size_t left = digits.size() - i;
        if (i > 0 && digits[i - 1] != '-' && left % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return GameText::Format("result.score", grouped);
}

// The ribbon pops in once the window has opened, on unscaled time (the game stands still).
void GameOverWindow::ShowLevelUp(int32_t grade) {
    engine::Text* text = txtLevelUp.Get();
    if (!text) return;
    engine::Transform* ribbon = text->transform()->parent();
    // Ends a pop still running from an earlier opening, which would otherwise go on changing the
    // scale set below.
    engine::Tween::Kill(ribbon);
    ribbon->gameObject()->SetActive(grade > 0);
    if (grade <= 0) return;
    text->text = GameText::Format("result.levelUp", std::to_string(grade));
    // Scale 0 keeps the ribbon out of sight during the delay although it is already active.
    ribbon->SetLocalScale(engine::Vector3(0));
    engine::Tween::Scale(ribbon, 1, kLevelUpPop).SetDelay(kLevelUpDelay).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

// The line break is added only after the task has been found, so an unknown id leaves no blank
// line.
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

// Gold and experience share the first line, and each is left out when it is 0. With neither, the
// text starts directly with the shots or the best score.
std::string GameOverWindow::RewardText(const LevelResult& result) {
    std::string text;
    if (result.gold > 0) text = "<color=#E69A00>" + GameText::Format("result.gold", std::to_string(result.gold)) + "</color>";
    if (result.exp > 0)
        text += (text.empty() ? "" : "   ") + std::string("<color=#3F8FE0>") +
                GameText::Format("result.exp", std::to_string(result.exp)) + "</color>";
    if (!text.empty()) text += "\n";
    // The shots taken against par are shown for a win only, on the same line as the best score.
    if (result.won) text += GameText::Format("result.shots", std::to_string(result.shots), std::to_string(result.par)) + "   ";
    text += result.newBest ? "<color=#E53935>" + GameText::Get("result.newBest") + "</color>"
                           : GameText::Format("result.best", std::to_string(result.bestScore));
    return text;
}

void GameOverWindow::InitMsg() {
    if (engine::Button* button = btnGameOver.Get())
        button->onClick.AddListener(this, &GameOverWindow::OnButtonClick);
    if (engine::Button* button = btnMenu.Get()) button->onClick.AddListener(this, &GameOverWindow::OnMenuClick);
}

// Each listener has to be removed with the same object and method that InitMsg added, so a change
// to one list belongs in the other too.
void GameOverWindow::ClearMsg() {
    if (engine::Button* button = btnGameOver.Get())
        button->onClick.RemoveListener(this, &GameOverWindow::OnButtonClick);
    if (engine::Button* button = btnMenu.Get()) button->onClick.RemoveListener(this, &GameOverWindow::OnMenuClick);
}

// The caption picks the action. Without the caption control the window just closes.
void GameOverWindow::OnButtonClick() {
    WindowMgr::Instance().CloseWindow<GameOverWindow>();
    engine::Text* caption = txtGameOver.Get();
    if (!caption) return;
    const std::string action = caption->text;
    if (action == kNext) {
        LevelMgr& levels = LevelMgr::Instance();
        // Read before LevelUp, so that both events carry the level just won and not the next one.
        const int level = levels.Level();
        SocialEventMgr::Instance().Log_Social_Event(kPassed, nlohmann::json(level), std::string(kPassed));
        AttributionMgr::Instance().Log_Event(kPassed, nlohmann::json(level), std::string(kPassed));
        // Has to come before RestartLevel, which asks LevelMgr for the scene to load; the other
        // way round the level just won could load again.
        levels.LevelUp();
        RestartLevel();
    } else if (action == kRestart) {
        PlayLevelAgain();
    }
}

// Neither raises the level nor asks for an immediate start, so the same level comes back waiting
// for a press.
void GameOverWindow::OnMenuClick() {
    WindowMgr::Instance().CloseWindow<GameOverWindow>();
    RestartLevel();
}

// The level being left stands still while the next one loads; the next level's start
// holds the game until the player's first press on it.
void GameOverWindow::RestartLevel() {
    PauseMgr::Instance().Hold(PauseReason::WaitingForStart);
    LoadSceneMgr::Instance().LoadScene(LevelMgr::Instance().SceneNameOfPlayedLevel(), GameState::Main, false);
}

// One tap from a lost level back into play: the main window starts the level it sets up.
void GameOverWindow::PlayLevelAgain() {
    // Asked before the load, so the request is in place when the level is set up. With no main
    // window the level loads and waits, as after "Menu".
    if (MainWindow* main = MainWindow::Instance()) main->StartNextLevelAtOnce();
    RestartLevel();
}

} // namespace game
