// The states of a battle. Only Wait and Game are ever set.
#pragma once

#include <cstdint>

namespace game {

enum class BattleState : int32_t {
    Wait = 0,
    Game = 1,
    Pause = 2,
    WaitRevive = 3,
    GameOver = 4,
};

} // namespace game
