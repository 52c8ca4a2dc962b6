/*
 * Looks up the grade controls and writes GradeMgr's current values into them. Find has to run
 * before Refresh can show anything, and since nothing follows GradeMgr by itself, Refresh is
 * needed after each change.
 */
#include "game/screens/GradeView.h"

#include "game/core/Util.h"
#include "game/progress/GradeMgr.h"
#include "game/tables/GameText.h"

#include <algorithm>
#include <string>

namespace game {

void GradeView::Find(engine::GameObject* window) {
    txtGrade = Util::GetChildControl<engine::Text>(window, "Menu/Grade/Text");
    fill = Util::GetChildControl<engine::RectTransform>(window, "Menu/Grade/Bar/Fill");
    txtExp = Util::GetChildControl<engine::Text>(window, "Menu/Grade/Exp");
}

void GradeView::Refresh() {
    const GradeMgr& grade = GradeMgr::Instance();
    if (engine::Text* t = txtGrade.Get()) t->text = GameText::Format("menu.grade", std::to_string(grade.CurGrade()));
    if (engine::Text* t = txtExp.Get())
        t->text = GameText::Format("menu.exp", std::to_string(grade.CurExp()), std::to_string(grade.MaxExp()));
    // Moving the right anchor stretches the bar: 120 of 400 puts it at 0.3 of the parent's width.
    if (engine::RectTransform* f = fill.Get()) f->anchorMax.x = Filled(grade.CurExp(), grade.MaxExp());
}

float GradeView::Filled(int32_t exp, int32_t maxExp) {
    // Also avoids a division by zero.
    if (maxExp <= 0) return 0;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(maxExp), 0.0f, 1.0f);
}

} // namespace game
