// State of one shop item.
#pragma once

#include <cstdint>

namespace game {

enum class ShopItemState : int32_t {
    InUse = 0,  ///< the item in use
    CanUse = 1, ///< unlocked, not in use
    Lock = 2,   ///< not unlocked
};

} // namespace game
