// Result of the player's attempt to unlock a shop item.
#pragma once

#include <cstdint>

namespace game {

enum class UnLockItemResult : int32_t {
    Unlocked = 0, ///< the item was not locked
    Fail = 1,     ///< the condition is not met (or the unlock did not happen)
    Success = 2,  ///< the item is unlocked now
};

} // namespace game
