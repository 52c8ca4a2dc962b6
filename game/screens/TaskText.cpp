/*
 * Builds a task's condition and unlock lines from the interface texts, scanning the cached shop
 * records for the items that a task unlocks.
 */
#include "game/screens/TaskText.h"

#include "game/tables/EnumInfo.h"
#include "game/tables/GameText.h"
#include "game/tables/ItemLookTable.h"
#include "game/tables/RefShop.h"

namespace game {

std::string TaskText::Condition(const RefTask& task) {
    return GameText::Format("task." + EnumName(task.TaskType), std::to_string(task.Condition));
}

std::string TaskText::Unlocks(int32_t taskId) {
    std::string names;
    for (const auto& [id, record] : RefShop::cacheMap) {
        // Param is compared with the task id only for records whose unlock type is Task.
        if (record->UnLockType != UnLockType::Task || record->Param != taskId) continue;
        if (!names.empty()) names += ", ";
        names += ItemLookTable::Instance().NameOf(id);
    }
    return names.empty() ? GameText::Get("task.unlocksNothing") : GameText::Format("task.unlocks", names);
}

} // namespace game
