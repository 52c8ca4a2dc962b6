// The task list: one row per task of the task table, made from the row template inside
// the window and reused on every opening: each task's condition, what it unlocks and its
// progress, completed tasks marked. Opened from the main window's menu; while open it
// follows the counters and completions as they happen.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/core/MsgSubscription.h"
#include "game/screens/TaskItemView.h"
#include "game/windowkit/BaseWindowWrapper.h"

#include <memory>
#include <vector>

namespace game {

class TaskWindow : public BaseWindowWrapper<TaskWindow> {
    GAME_WINDOW(TaskWindow)
public:
    TaskWindow() = default;
    /// A copy is a fresh window: its own creation step finds its controls.
    TaskWindow(const TaskWindow& other) : BaseWindowWrapper(other) {}
    ~TaskWindow() override;

    /// One view per clone, in list order; reused, never removed.
    std::vector<std::unique_ptr<TaskItemView>> taskProxyList;
    /// "BG/tasks/task": the hidden row template.
    engine::Ref<engine::GameObject> taskPrefab;
    /// "BG/tasks": parent of the clones.
    engine::Ref<engine::Transform> transListParent;
    /// "btnClose".
    engine::Ref<engine::Button> btnClose;

    /// Bus listener of TaskValueChange and TaskComplete (payload ignored).
    void OnTaskChange();
    void OnCloseClick();
    /// One view per task, in table order; surplus views hidden.
    void RefreshList();

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    /// The bus subscriptions InitMsg registers and ClearMsg removes.
    MsgSubscriptions Subscriptions();
};

} // namespace game
