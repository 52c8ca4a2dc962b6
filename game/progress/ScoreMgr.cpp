/*
 * Holds the running score in memory only and the best score in the store as well, announcing each
 * change by message.
 */
#include "game/progress/ScoreMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/Send.h"
#include "game/core/StoreMirror.h"
#include "game/progress/ClampedInt.h"
#include "game/tables/TaskType.h"

namespace game {

ScoreMgr::ScoreMgr() { StoreMirror::Add(&ScoreMgr::Snapshot); }

const std::string& ScoreMgr::BestScoreKey() {
    static const std::string key = EnumName(TaskType::BestScore);
    return key;
}

void ScoreMgr::Init() {
    m_bestScore = LocalSave::GetInt(BestScoreKey(), 0);
}

void ScoreMgr::SetScore(int32_t v) {
    int32_t old = m_score;
    m_score = v;
    Send::SendMsg<SendType::ScoreChange>({ClampedSub(v, old), m_score});
}

StoreMirror::Restore ScoreMgr::Snapshot() {
    if (!HasInstance()) return {};
    // The value is copied now, but the instance is looked up again when the restore runs, as it
    // may be gone by then.
    return [best = Instance().m_bestScore] {
        if (HasInstance()) Instance().m_bestScore = best;
    };
}

void ScoreMgr::SetBestScore(int32_t v) {
    LocalSave::Transaction("change the best score", [&] {
        m_bestScore = v;
        LocalSave::SetInt(BestScoreKey(), v);
    });
    // Carries no value, only the task type, so it follows the write.
    Send::SendMsg<SendType::TaskValueChange>({TaskType::BestScore});
}

} // namespace game
