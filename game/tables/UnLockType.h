// How a shop item is unlocked.
#pragma once

#include "game/tables/EnumInfo.h"

namespace game {

enum class UnLockType : int32_t {
    None = 0, ///< no condition
    Gold = 1, ///< enough gold (the item's Param)
    Task = 2, ///< a task complete (the item's Param is the TaskId)
};

template <>
struct EnumInfo<UnLockType> {
    static constexpr std::string_view kShortName = "UnLockType";
    static constexpr std::pair<std::string_view, UnLockType> kValues[] = {
        {"None", UnLockType::None}, {"Gold", UnLockType::Gold}, {"Task", UnLockType::Task}};
};

} // namespace game
