// State of one task: its record, whether it is complete, and the last value read of
// the counter it watches. Completion is stored under "TaskComplete" + TaskId.
#pragma once

#include "game/core/SaveKeys.h"
#include "game/progress/TaskState.h"
#include "game/tables/RefTask.h"

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class TaskInfo {
public:
    /// Prefix of the per-task completion key ("TaskComplete5").
    static constexpr std::string_view TASK_COMPLETE = SaveKeys::TASK_COMPLETE;

    /// Stores the record without reading anything; Refresh reads the state.
    explicit TaskInfo(std::shared_ptr<const RefTask> record) : refTask(std::move(record)) {}

    /// Re-reads the completion flag and the counter (which completes the task when due).
    /// A task that is complete stays complete, whatever the store says later.
    void Refresh();
    int32_t CurValue() const { return m_curValue; }
    /// Sets the value; a Doing task whose condition is reached completes.
    void SetCurValue(int32_t v);
    /// Stores the flag, refreshes, and sends TaskComplete (TaskId).
    void CompleteTask();

    /// Puts state and value back as they were (a refused group, StoreMirror); completes nothing.
    void Restore(TaskState state, int32_t value) {
        taskState = state;
        m_curValue = value;
    }

    /// "TaskComplete" + TaskId.
    std::string CompleteKey() const;

    std::shared_ptr<const RefTask> refTask;
    TaskState taskState = TaskState::Doing;

private:
    int32_t m_curValue = 0;
};

} // namespace game
