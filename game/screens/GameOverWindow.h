// The result of a level and its button: "Next" after a win (the level goes up and the
// next level's scene loads, waiting with the menu) or "Restart" after a loss (the same level
// loads again and starts at once); after a loss "Menu" under it loads the same level
// waiting with the menu. The player fills it with OnGameOver before the state machine
// opens it; opening it pays the level's reward and shows it: the score counts up from 0
// while the stars earned fill one after the other (on unscaled time: the level stands
// still behind the window).
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/LevelReward.h"
#include "game/windowkit/BaseWindowWrapper.h"

#include <optional>
#include <string>

namespace game {

class GameOverWindow : public BaseWindowWrapper<GameOverWindow> {
    GAME_WINDOW(GameOverWindow)
public:
    GameOverWindow() = default;
    /// A copy is a fresh window: its own creation step finds its controls.
    GameOverWindow(const GameOverWindow& other) : BaseWindowWrapper(other) {}

    engine::Ref<engine::Button> btnGameOver; ///< "BG/BtnGO"
    engine::Ref<engine::Text> txtGameOver;   ///< "BG/BtnGO/Text": the caption, which also picks the action
    engine::Ref<engine::Text> txtTitle;      ///< "BG/Title"
    engine::Ref<engine::Text> txtLevel;      ///< "BG/Level": which level ended, and how
    engine::Ref<engine::Image> imgSmile;     ///< "BG/ImgSmile", shown after a win
    engine::Ref<engine::Image> imgCry;       ///< "BG/ImgCry", shown after a loss
    engine::Ref<engine::Text> txtReward;     ///< "BG/Reward": gold, experience, score and best
    engine::Ref<engine::Text> txtTaskDone;   ///< "BG/TaskDone": the tasks completed during the level
    engine::Ref<engine::Button> btnMenu;     ///< "BG/BtnMenu": shown after a loss
    engine::Ref<engine::Text> txtMenu;       ///< "BG/BtnMenu/Text"
    engine::Ref<engine::Text> txtScore;      ///< "BG/Score": the score, counted up
    /// "BG/Stars/Star1" to "Star3": the three stars (grey), each with its "Fill" (gold).
    engine::Ref<engine::GameObject> goStars;
    engine::Ref<engine::Transform> starFill[3];

    /// Unscaled seconds the score takes to count up.
    static constexpr float kCountSeconds = 1.2f;
    /// Unscaled seconds from the opening to the first star, and between two stars.
    static constexpr float kStarSeconds = 0.35f;
    /// Unscaled seconds a filling star takes to settle from its pop to its size.
    static constexpr float kPopSeconds = 0.2f;
    engine::Ref<engine::Text> txtLevelUp;    ///< "BG/LevelUp/Text": on a ribbon over the panel's top edge that pops up when the grade rose

    /// Seconds after the window starts opening before the level-up ribbon pops, and of its pop.
    static constexpr float kLevelUpDelay = 0.3f;
    static constexpr float kLevelUpPop = 0.45f;

    /// Fills caption, title and face for a win or a loss; the level's reward is applied
    /// and shown when the window opens.
    void OnGameOver(bool isSuccess);
    /// "Level 2 complete" after a win, "Level 2 failed" after a loss.
    static std::string LevelLine(int level, bool isSuccess);
    /// The reward line for a result: "+100 gold  +50 exp" after a win, then the best score.
    static std::string RewardText(const LevelResult& result);
    /// The score shown `seconds` after the opening: counting up from 0 to `score` in
    /// kCountSeconds.
    static int32_t ScoreShownAt(int32_t score, float seconds);
    /// How many of `stars` are filled `seconds` after the opening (one each kStarSeconds).
    static int StarsShownAt(int stars, float seconds);
    /// "Score 1,230": the count-up's text.
    static std::string ScoreText(int32_t score);
    /// One line per task completed during the level: "Task done: Play 20 levels".
    static std::string TaskDoneText(const LevelResult& result);
    /// Shows the level-up ribbon for `grade` (popping in), or hides it (`grade` 0).
    void ShowLevelUp(int32_t grade);
    /// The button's click listener: closes the window, then goes on ("Next") or retries ("Restart").
    void OnButtonClick();
    /// The menu button's click listener: closes the window and loads the stored level, waiting.
    void OnMenuClick();
    /// Loads the scene of the stored level, which sets it up again waiting for the first
    /// press with the menu shown (also the pause window's restart).
    static void RestartLevel();
    /// Loads the scene of the stored level and starts it as soon as it is set up.
    static void PlayLevelAgain();

protected:
    void InitCtrl() override;
    /// Applies the level's reward (once per level) and shows it.
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    /// Counts the score up and fills the stars.
    void Update() override;

private:
    void ShowCount(float seconds);
    /// The result being shown (none while a window opened without one).
    std::optional<LevelResult> shown;
    float shownFor = 0;
    /// The result OnGameOver filled in, not yet rewarded.
    std::optional<bool> pendingResult;
};

} // namespace game
