/*
 * Reads a task from a table row and finds stored tasks by id.
 */
#include "game/tables/RefTask.h"

#include "engine/log/Log.h"

namespace game {

void RefTask::LoadByLine(const TextRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    TaskId = GetInt("TaskId");
    // Throws when the column is missing, so Condition is then never read.
    TaskType = GetEnum<game::TaskType>("TaskType");
    Condition = GetInt("Condition");
}

std::shared_ptr<const RefTask> RefTask::GetRef(int32_t id) {
    auto record = cacheMap.Find(id);
    if (record == nullptr) engine::Log::Error("error RefTask key:" + std::to_string(id));
    return record;
}

} // namespace game
