// The player's grade on the main menu: "Lv 3", a bar of the experience gathered toward the
// next grade and "120/400 XP" under it. Read from GradeMgr whenever it is refreshed.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace game {

class GradeView {
public:
    /// Finds the controls under the main window's root ("Menu/Grade/...").
    void Find(engine::GameObject* window);
    /// Shows the current grade and experience.
    void Refresh();
    /// The part of the bar filled, 0 to 1, for `exp` of `maxExp` (an empty bar without a maximum).
    static float Filled(int32_t exp, int32_t maxExp);

    engine::Ref<engine::Text> txtGrade;      ///< "Menu/Grade/Text": "Lv 3"
    engine::Ref<engine::RectTransform> fill; ///< "Menu/Grade/Bar/Fill": stretched to the part gathered
    engine::Ref<engine::Text> txtExp;        ///< "Menu/Grade/Exp": "120/400 XP"
};

} // namespace game
