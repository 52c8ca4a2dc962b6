/*
 * Draws one task into a row cloned from the task window's template. SetData stores the task, shows
 * the row and calls Refresh, which picks between the progress figures with their bar and the
 * completion badge. The row only reads the task and listens to nothing, so the window has to call
 * SetData or Refresh again after a change.
 */
#include "game/screens/TaskItemView.h"

#include "game/core/Util.h"
#include "game/screens/TaskText.h"

#include <algorithm>

namespace game {
namespace {
const engine::Color kDoing = engine::Color::White();
const engine::Color kDone(0.87f, 0.95f, 0.87f, 1);

void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
engine::GameObject* ObjectAt(engine::GameObject* root, const char* path) {
    auto* t = Util::GetChildControl<engine::Transform>(root, path);
    return t ? t->gameObject() : nullptr;
}
} // namespace

// The clone must not be null, since its own image is fetched directly; child controls the template
// lacks stay empty and are skipped in Refresh.
TaskItemView::TaskItemView(engine::GameObject* clone) {
    itemGo = clone;
    imgBack = clone->GetComponent<engine::Image>();
    txtCondition = Util::GetChildControl<engine::Text>(clone, "txtCondition");
    txtUnlocks = Util::GetChildControl<engine::Text>(clone, "txtUnlocks");
    txtProgress = Util::GetChildControl<engine::Text>(clone, "txtProgress");
    barFill = Util::GetChildControl<engine::RectTransform>(clone, "bar/fill");
    goBar = ObjectAt(clone, "bar");
    goDone = ObjectAt(clone, "done");
}

void TaskItemView::SetData(std::shared_ptr<TaskInfo> info) {
    taskInfo = std::move(info);
    SetShown(itemGo.Get(), true);
    Refresh();
}

void TaskItemView::ClearData() {
    taskInfo = nullptr;
    SetShown(itemGo.Get(), false);
}

std::string TaskItemView::ProgressText(const TaskInfo& info) {
    // The counter is not capped here, so a value past the target prints as it is, such as "25/20".
    return std::to_string(info.CurValue()) + "/" + std::to_string(info.refTask->Condition);
}

void TaskItemView::Refresh() {
    if (!taskInfo) return;
    const RefTask& task = *taskInfo->refTask;
    const bool done = taskInfo->taskState == TaskState::Complete;
    if (engine::Text* t = txtCondition.Get()) t->text = TaskText::Condition(task);
    if (engine::Text* t = txtUnlocks.Get()) t->text = TaskText::Unlocks(task.TaskId);
    if (engine::Text* t = txtProgress.Get()) {
        t->text = ProgressText(*taskInfo);
        SetShown(t->gameObject(), !done);
    }
    SetShown(goBar.Get(), !done);
    SetShown(goDone.Get(), done);
    if (engine::Image* back = imgBack.Get()) back->color = done ? kDone : kDoing;
    if (engine::RectTransform* fill = barFill.Get()) {
        // A target of at least 1 avoids a division by zero when Condition is 0.
        const float target = static_cast<float>(std::max(1, task.Condition));
        // 7 of 20 gives 0.35; 25 of 20 gives 1.25, which is cut to 1 so the fill cannot run past
        // the bar.
        const float part = std::clamp(static_cast<float>(taskInfo->CurValue()) / target, 0.0f, 1.0f);
        fill->anchorMax = engine::Vector2(part, 1);
    }
}

} // namespace game
