// One task of the task list, bound to a clone of the window's row template: the task's
// condition as a sentence, what it unlocks, and either its progress (the counter it
// watches against its target, in figures and as a bar) or, once complete, a DONE badge.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progress/TaskInfo.h"

#include <memory>
#include <string>

namespace game {

class TaskItemView {
public:
    /// Binds the view to `clone`.
    explicit TaskItemView(engine::GameObject* clone);

    /// Shows the clone with the task.
    void SetData(std::shared_ptr<TaskInfo> info);
    /// Forgets the task and hides the clone (it is kept for a later refresh).
    void ClearData();
    /// Shows the task's texts and state.
    void Refresh();

    /// "current/target" of a task's counter.
    static std::string ProgressText(const TaskInfo& info);

    engine::Ref<engine::GameObject> itemGo;
    std::shared_ptr<TaskInfo> taskInfo;
    engine::Ref<engine::Image> imgBack;           ///< the row's own image: tinted once complete
    engine::Ref<engine::Text> txtCondition;       ///< "txtCondition": "Play 20 levels"
    engine::Ref<engine::Text> txtUnlocks;         ///< "txtUnlocks": "Unlocks: Candy Stripes"
    engine::Ref<engine::Text> txtProgress;        ///< "txtProgress": "7/20"
    engine::Ref<engine::RectTransform> barFill;   ///< "bar/fill": as wide as the progress
    engine::Ref<engine::GameObject> goBar;        ///< "bar"
    engine::Ref<engine::GameObject> goDone;       ///< "done": the badge of a completed task
};

} // namespace game
