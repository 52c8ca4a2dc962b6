// Score of the current game (not stored) and the best score, stored under "BestScore",
// the key of the BestScore task counter, so the tasks read the same number.
#pragma once

#include "game/core/Singleton.h"
#include "game/core/StoreMirror.h"

#include <cstdint>
#include <string>

namespace game {

class ScoreMgr : public Singleton<ScoreMgr> {
public:
    /// Adds its values to those put back after a refused group (StoreMirror).
    ScoreMgr();
    /// Loads the stored best score (default 0); the score stays 0.
    void Init();
    void Clear() {}

    int32_t Score() const { return m_score; }
    /// Sends ScoreChange (v - old, new score); stores nothing.
    void SetScore(int32_t v);
    int32_t BestScore() const { return m_bestScore; }
    /// Stores `v` as it is (the caller decides what is a best) and sends TaskValueChange
    /// (BestScore) so the tasks watching it re-read it.
    void SetBestScore(int32_t v);

    /// The best score as it is now (StoreMirror); the score of the game is not put back.
    static StoreMirror::Restore Snapshot();
    /// Persisted key of the best score: the name of TaskType::BestScore.
    static const std::string& BestScoreKey();

private:
    int32_t m_score = 0;
    int32_t m_bestScore = 0;
};

} // namespace game
