// State of one day of the daily sign-in.
#pragma once

#include <cstdint>

namespace game {

enum class SignState : int32_t {
    CanSign = 0,  ///< can be signed now
    Signed = 1,   ///< already signed
    SignLock = 2, ///< not yet available
};

} // namespace game
