// The player's grade and the experience toward the next one. The grade is stored under
// "Grade", the experience under "GradeExp" (the main menu shows both, so a new start must
// not empty the bar). A write of experience that reaches the maximum raises the grade by
// exactly one; the rest carries over.
#pragma once

#include "game/core/MsgSubscription.h"
#include "game/core/SaveKeys.h"
#include "game/core/Singleton.h"
#include "game/core/StoreMirror.h"

#include <cstdint>

namespace game {

class GradeMgr : public Singleton<GradeMgr> {
public:
    /// Adds its values to those put back after a refused group (StoreMirror).
    GradeMgr();
    static constexpr int32_t DefaultMaxExp = 100;
    static constexpr int32_t GradeMaxExp = 100;
    /// Persisted key of the grade.
    static constexpr std::string_view GRADE = SaveKeys::GRADE; // "Grade"
    /// Persisted key of the experience toward the next grade.
    static constexpr std::string_view GRADE_EXP = SaveKeys::GRADE_EXP; // "GradeExp"

    /// Loads the stored grade (default 1), computes the maximum and loads the stored
    /// experience (default 0; a negative one, from a damaged save, reads as 0).
    void Init();
    void Clear() {}

    int32_t CurGrade() const { return m_curGrade; }
    /// Stores the grade, recomputes the maximum, sends GradeChange (v - old, new grade).
    void SetCurGrade(int32_t v);
    int32_t CurExp() const { return m_curExp; }
    /// Sets and stores the experience; at or above the maximum, one grade up with the rest kept.
    /// Sends ExpChange (v - old experience, experience, maximum) after any GradeChange.
    void SetCurExp(int32_t v);
    /// Experience needed for the next grade: 100 x grade + 100.
    int32_t MaxExp() const { return m_maxExp; }
    void MaxExpCalculation();
    /// Grade, maximum and experience as they are now (StoreMirror).
    static StoreMirror::Restore Snapshot();
    /// Adds `amount` of experience (no message is bound to it).
    void OnExpAdd(int32_t amount);

private:
    int32_t m_curGrade = 0;
    int32_t m_maxExp = 0;
    int32_t m_curExp = 0;
};

} // namespace game
