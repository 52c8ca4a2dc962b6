/*
 * Holds the tasks and moves them on when a counter changes. TaskValueChange stores the counter and
 * sends a message that carries only its type; OnTaskValueChange then lets the tasks of that type
 * re-read the store, and a task that reaches its condition completes and sends TaskComplete. The
 * counter must therefore be stored before the message goes out.
 */
#include "game/progress/TaskMgr.h"

#include "engine/log/Log.h"
#include "game/core/LocalSave.h"
#include "game/core/Send.h"

namespace game {

TaskMgr::TaskMgr() { StoreMirror::Add(&TaskMgr::Snapshot); }

void TaskMgr::Init() {
    InitList();
    if (listening) return;
    listening = true;
    Send::RegisterAll(Subscriptions());
}

MsgSubscriptions TaskMgr::Subscriptions() {
    return {
        Subscribe<SendType::TaskValueChange, &TaskMgr::OnTaskValueChange>(this),
    };
}

void TaskMgr::Clear() {
    if (!listening) return;
    listening = false;
    Send::UnregisterAll(Subscriptions());
}

void TaskMgr::InitList() {
    taskInfoList.clear();
    for (const auto& [id, record] : RefTask::cacheMap) {
        // In the list before it refreshes: listeners of an early TaskComplete find it.
        taskInfoList.push_back(std::make_shared<TaskInfo>(record));
        // Records later in the table are not listed yet at this point, so a listener that looks
        // one up gets null.
        taskInfoList.back()->Refresh();
    }
}

StoreMirror::Restore TaskMgr::Snapshot() {
    if (!HasInstance()) return {};
    struct Saved {
        std::shared_ptr<TaskInfo> task;
        TaskState state;
        int32_t value;
    };
    std::vector<Saved> saved;
    for (const auto& task : Instance().taskInfoList) saved.push_back({task, task->taskState, task->CurValue()});
    // Uses Restore because SetCurValue could complete a Doing task and announce it in the middle
    // of the restore.
    return [saved = std::move(saved)] {
        for (const Saved& s : saved) s.task->Restore(s.state, s.value);
    };
}

void TaskMgr::OnTaskValueChange(const MsgOf<SendType::TaskValueChange>& msg) {
    TaskType type = msg.taskType;
    // A copy: a listener of TaskComplete may rebuild the list.
    std::vector<std::shared_ptr<TaskInfo>> tasks = taskInfoList;
    // Several tasks may watch one counter: with conditions 5 and 10, a value of 5 completes the
    // first and only updates the second.
    for (const auto& task : tasks)
        if (task->refTask->TaskType == type) task->Refresh();
}

void TaskMgr::TaskValueChange(TaskType taskType, int32_t value) {
    LocalSave::SetInt(taskType, value);
    Send::SendMsg<SendType::TaskValueChange>({taskType});
}

bool TaskMgr::TaskHasComplete(int32_t taskId) const {
    std::shared_ptr<TaskInfo> task = GetTaskInfo(taskId);
    if (!task) {
        engine::Log::Error("taskinfo is null:" + std::to_string(taskId));
        return false;
    }
    return task->taskState == TaskState::Complete;
}

std::shared_ptr<TaskInfo> TaskMgr::GetTaskInfo(int32_t taskId) const {
    for (const auto& task : taskInfoList)
        if (task->refTask->TaskId == taskId) return task;
    return nullptr;
}

} // namespace game
