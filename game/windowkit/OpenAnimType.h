// The animation a window plays when it opens or closes.
#pragma once

#include <cstdint>

namespace game {

enum class OpenAnimType : int32_t {
    None = 0,          ///< no tween; the completion hook runs at once
    Position = 1,      ///< local position between WindowInfo::defaultPos and WindowInfo::openPos
    Scale = 2,         ///< uniform scale between 0 and 1
    Alpha = 3,         ///< canvas group alpha between 0 and 1
    ScaleAndAlpha = 4, ///< Scale and Alpha together, same duration
    Custom = 5,        ///< not implemented: the completion hook runs at once and an error is logged
};

} // namespace game
