/*
 * Keeps the grade, its experience and the maximum in step, both in memory and in the store.
 * Writing experience can call the grade setter, which recomputes the maximum; each setter changes
 * its values within a store transaction and sends its message after it.
 */
#include "game/progress/GradeMgr.h"

#include "game/core/LocalSave.h"
#include "game/core/Send.h"
#include "game/core/StoreMirror.h"
#include "game/progress/ClampedInt.h"

#include <algorithm>
#include <limits>

namespace game {

GradeMgr::GradeMgr() { StoreMirror::Add(&GradeMgr::Snapshot); }

void GradeMgr::Init() {
    m_curGrade = LocalSave::GetInt(GRADE, 1);
    // Needs the grade loaded just above, as the maximum is derived from it.
    MaxExpCalculation();
    m_curExp = std::max(0, LocalSave::GetInt(GRADE_EXP, 0));
}

void GradeMgr::MaxExpCalculation() {
    // Worked out in 64 bits so that a huge grade cannot overflow before the clamp; grade 3 gives
    // 400.
    int64_t maxExp = static_cast<int64_t>(GradeMaxExp) * m_curGrade + DefaultMaxExp;
    m_maxExp = static_cast<int32_t>(std::clamp<int64_t>(maxExp, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
}

// Experience is put back with the grade it was gathered toward.
StoreMirror::Restore GradeMgr::Snapshot() {
    if (!HasInstance()) return {};
    const GradeMgr& g = Instance();
    return [grade = g.m_curGrade, maxExp = g.m_maxExp, exp = g.m_curExp] {
        if (!HasInstance()) return;
        GradeMgr& now = Instance();
        now.m_curGrade = grade;
        now.m_maxExp = maxExp;
        now.m_curExp = exp;
    };
}

void GradeMgr::SetCurGrade(int32_t v) {
    int32_t old = m_curGrade;
    LocalSave::Transaction("change the grade", [&] {
        m_curGrade = v;
        LocalSave::SetInt(GRADE, v);
        MaxExpCalculation();
    });
    Send::SendMsg<SendType::GradeChange>({ClampedSub(m_curGrade, old), m_curGrade});
}

void GradeMgr::SetCurExp(int32_t v) {
    int32_t e0 = m_curExp;
    // Taken before a grade-up replaces the maximum. At grade 1 it is 200, so writing 250 leaves 50
    // at grade 2.
    int32_t m = m_maxExp;
    // A grade-up refused by the store leaves the experience as it was, too.
    LocalSave::Transaction("add experience", [&] {
        m_curExp = v;
        if (v >= m) {
            // Subtracted just once: 600 at grade 1 leaves 400, above grade 2's maximum of 300,
            // until the next write.
            m_curExp = ClampedSub(v, m);
            SetCurGrade(ClampedAdd(m_curGrade, 1));
        }
        LocalSave::SetInt(GRADE_EXP, m_curExp);
    });
    Send::SendMsg<SendType::ExpChange>({ClampedSub(v, e0), m_curExp, m_maxExp});
}

void GradeMgr::OnExpAdd(int32_t amount) {
    SetCurExp(ClampedAdd(amount, m_curExp));
}

} // namespace game
