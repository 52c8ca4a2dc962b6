// The counter a task watches. Each value's name is also the stored key of that
// counter, so the names must never change.
#pragma once

#include "game/tables/EnumInfo.h"

namespace game {

enum class TaskType : int32_t {
    Nothing = 0,
    SignInDay = 1,   ///< days signed in
    GradeNum = 2,    ///< grade reached
    BestScore = 3,   ///< best score
    GameTimes = 4,   ///< games played
    ReliveTimes = 5, ///< revivals
};

template <>
struct EnumInfo<TaskType> {
    static constexpr std::string_view kShortName = "TaskType";
    static constexpr std::pair<std::string_view, TaskType> kValues[] = {
        {"Nothing", TaskType::Nothing},     {"SignInDay", TaskType::SignInDay},
        {"GradeNum", TaskType::GradeNum},   {"BestScore", TaskType::BestScore},
        {"GameTimes", TaskType::GameTimes}, {"ReliveTimes", TaskType::ReliveTimes}};
};

} // namespace game
