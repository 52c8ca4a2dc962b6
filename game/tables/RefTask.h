// One task, a row of the table "task": a goal on one of the player's counters.
#pragma once

#include "game/tables/RefBase.h"
#include "game/tables/RefMap.h"
#include "game/tables/TaskType.h"

#include <memory>

namespace game {

class RefTask : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefTask";

    /// All tasks by TaskId, in the table's row order; filled once at start-up.
    static inline RefMap<int32_t, RefTask> cacheMap;

    int32_t TaskId = 0;
    game::TaskType TaskType = game::TaskType::Nothing;
    /// The counter value at which the task is complete.
    int32_t Condition = 0;

    std::string_view GetTypeName() const override { return TYPE_NAME; }
    std::string GetFirstKeyName() const override { return "TaskId"; }
    void LoadByLine(const TextRow& _value, int _line) override;

    /// The task under `id`, or none after the error line "error RefTask key:<id>".
    static std::shared_ptr<const RefTask> GetRef(int32_t id);
};

} // namespace game
