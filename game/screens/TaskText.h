// The texts a task is shown with, in the interface language: its condition as a sentence
// ("Play 20 levels", from the counter it watches and its target) and the shop items whose
// unlock it is.
#pragma once

#include "game/tables/RefTask.h"

#include <cstdint>
#include <string>

namespace game {

class TaskText {
public:
    /// The task's condition: the sentence of its counter with the target filled in.
    static std::string Condition(const RefTask& task);
    /// "Unlocks: Candy Stripes" (names joined by ", "), or "Unlocks nothing".
    static std::string Unlocks(int32_t taskId);
};

} // namespace game
