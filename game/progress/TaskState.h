// State of one task. A task moves from Doing to Complete once and never back.
#pragma once

#include <cstdint>

namespace game {

enum class TaskState : int32_t {
    Doing = 0,
    Complete = 1,
};

} // namespace game
