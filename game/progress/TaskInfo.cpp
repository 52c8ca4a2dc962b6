#include "game/progress/TaskInfo.h"

#include "game/core/LocalSave.h"
#include "game/core/Send.h"

namespace game {

std::string TaskInfo::CompleteKey() const {
    return SaveKeys::WithId(TASK_COMPLETE, refTask->TaskId);
}

void TaskInfo::Refresh() {
    // Never back to Doing: a completion whose flag the store failed to keep must not
    // complete (and announce) the task again on the value write below.
    if (LocalSave::GetBool(CompleteKey(), false)) taskState = TaskState::Complete;
    SetCurValue(LocalSave::GetInt(refTask->TaskType, 0));
}

void TaskInfo::SetCurValue(int32_t v) {
    m_curValue = v;
    if (taskState == TaskState::Doing && v >= refTask->Condition) CompleteTask();
}

// The completion flag and the items it unlocks (listeners of TaskComplete) are one group.
void TaskInfo::CompleteTask() {
    LocalSave::Transaction("complete a task", [&] {
        LocalSave::SetBool(CompleteKey(), true);
        taskState = TaskState::Complete;
        Refresh();
        Send::SendMsg<SendType::TaskComplete>({refTask->TaskId});
    });
}

} // namespace game
