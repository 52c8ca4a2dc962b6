// What a finished level gives, applied once per level when the game-over window opens:
// a win pays 100 gold and 50 experience; win or lose, the score is 10 per balloon
// attached during the level, a higher score becomes the best score, and the level counts
// as one game played (the GameTimes task counter). The grade reached is written to the
// GradeNum task counter. The tasks completed from the level's start to its reward (by
// play, by the reward itself, or by a daily reward claimed meanwhile) are listed with it. Every sum stops at the int range, and the whole reward is written
// to the store as one group.
#pragma once

#include "game/core/Singleton.h"

#include "game/core/MsgPayload.h"

#include <cstdint>
#include <vector>

namespace game {

/// The reward of one level end, as shown on the game-over window.
struct LevelResult {
    bool won = false;
    int32_t balloons = 0;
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
    static constexpr int32_t SCORE_PER_BALLOON = 10;

    void Init() {}
    void Clear() {}
    /// A level has started (the main window calls it right after OnGameStart has set the
    /// level up): nothing applied yet, score 0, no task completed yet.
    void OnLevelStart();
    /// Bus listener of TaskComplete: element 0 is the TaskId.
    void OnTaskComplete(const MsgPayload& objs);
    /// Applies the reward of the level just ended, once per level; a second call in the
    /// same level applies nothing and returns the first result.
    const LevelResult& Apply(bool won);
    /// The result applied last (all zero before the first).
    const LevelResult& LastResult() const { return last; }

    /// Balloons the battle has attached since the process started.
    static int32_t BalloonsSoFar();

private:
    // Writes the reward through the progression managers; their bus listeners run inside.
    LevelResult Pay(bool won);

    bool applied = false;
    bool listening = false;
    int32_t balloonsAtStart = 0;
    std::vector<int32_t> tasksDone;
    LevelResult last;
};

} // namespace game
