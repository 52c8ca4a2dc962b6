// What a finished level gives, applied once per level when the game-over window opens:
// a win pays 100 gold and 50 experience and earns one to three stars from its shots
// against the level's par (a better result becomes the level's best stars); win or lose,
// the coins of the enemies knocked out are paid, the score is what play earned (see
// PlayScore) plus 100 for each star, a higher score becomes the best score, and the level
// counts as one game played (the GameTimes task counter). The grade reached is written to the
// GradeNum task counter. The tasks completed from the level's start to its reward (by
// play, by the reward itself, or by a daily reward claimed meanwhile) are listed with it. Every sum stops at the int range, and the whole reward is written
// to the store as one group.
#pragma once

#include "game/core/Singleton.h"

#include "game/core/MsgSubscription.h"

#include <cstdint>
#include <vector>

namespace game {

/// The reward of one level end, as shown on the game-over window.
struct LevelResult {
    bool won = false;
    int32_t level = 0;     ///< the level played
    int32_t balloons = 0;
    int32_t shots = 0;
    int32_t par = 0;        ///< the level's par in shots
    int32_t stars = 0;      ///< stars earned (0 for a loss)
    int32_t bestStars = 0;  ///< the level's best stars after this result
    bool newBestStars = false;
    int32_t knockouts = 0;  ///< enemies knocked off their move points
    int32_t coins = 0;      ///< gold of the knock-outs, included in `gold`
    int32_t playPoints = 0; ///< points earned in play, before the stars' bonus
    int32_t gold = 0;      ///< gold paid
    int32_t exp = 0;       ///< experience given
    int32_t score = 0;     ///< this level's score
    int32_t bestScore = 0; ///< best score after this level
    bool newBest = false;  ///< the score beat the best score before it
    std::vector<int32_t> tasksDone; ///< TaskIds completed during the level, in order
};

class LevelReward : public Singleton<LevelReward> {
public:
    static constexpr int32_t WIN_GOLD = 100;
    static constexpr int32_t WIN_EXP = 50;
    /// Score bonus of each star earned.
    static constexpr int32_t STAR_POINTS = 100;

    void Init() {}
    void Clear() {}
    /// A level has started (the main window calls it right after OnGameStart has set the
    /// level up): nothing applied yet, nothing earned, score 0, no task completed yet.
    void OnLevelStart();
    /// Bus listener of TaskComplete: element 0 is the TaskId.
    void OnTaskComplete(const MsgOf<SendType::TaskComplete>& msg);
    /// Applies the reward of the level just ended, once per level; a second call in the
    /// same level applies nothing and returns the first result.
    const LevelResult& Apply(bool won);
    /// Whether this level's reward has been paid.
    bool Applied() const { return applied; }
    /// The result applied last (all zero before the first).
    const LevelResult& LastResult() const { return last; }

private:
    /// What this listens to on the bus, registered and removed as one list.
    MsgSubscriptions Subscriptions();
    // Writes the reward through the progression managers; their bus listeners run inside.
    LevelResult Pay(bool won);

    bool applied = false;
    bool listening = false;
    std::vector<int32_t> tasksDone;
    LevelResult last;
};

} // namespace game
