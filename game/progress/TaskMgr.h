// The tasks of the task table and their states. Whenever a counter changes (the message
// TaskValueChange names its TaskType), the tasks watching it re-read it; a task whose
// condition is reached completes, is stored, and is announced with TaskComplete.
#pragma once

#include "game/core/MsgSubscription.h"
#include "game/core/Singleton.h"
#include "game/core/StoreMirror.h"
#include "game/progress/TaskInfo.h"
#include "game/tables/TaskType.h"

#include <memory>
#include <vector>

namespace game {

class TaskMgr : public Singleton<TaskMgr> {
public:
    /// Adds its values to those put back after a refused group (StoreMirror).
    TaskMgr();
    /// InitList, then listens to TaskValueChange. Run once, after the tables are loaded.
    void Init();
    /// Stops listening; the list stays.
    void Clear();
    /// Rebuilds the list from the task table, in table order. Each task refreshes once it
    /// is in the list, so a task already due completes (and is announced) here.
    void InitList();
    /// Listener of TaskValueChange: element 0 is the TaskType whose counter changed.
    void OnTaskValueChange(const MsgOf<SendType::TaskValueChange>& msg);
    /// Stores `value` as the counter of `taskType` and sends TaskValueChange (taskType).
    void TaskValueChange(TaskType taskType, int32_t value);
    /// Whether the task is complete; false after "taskinfo is null:<id>" when there is none.
    bool TaskHasComplete(int32_t taskId) const;
    /// The first task with this id, or none.
    std::shared_ptr<TaskInfo> GetTaskInfo(int32_t taskId) const;

    /// The tasks' states and values as they are now (StoreMirror).
    static StoreMirror::Restore Snapshot();

    std::vector<std::shared_ptr<TaskInfo>> taskInfoList;

private:
    /// What this listens to on the bus, registered and removed as one list.
    MsgSubscriptions Subscriptions();
    bool listening = false;
};

} // namespace game
