// 32-bit counter arithmetic that stops at the int range instead of overflowing:
// gold, experience and their changes never wrap to the other sign.
#pragma once

#include <cstdint>
#include <limits>

namespace game {

/// a + b, held within the 32-bit range.
constexpr int32_t ClampedAdd(int32_t a, int32_t b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

/// a - b, held within the 32-bit range.
constexpr int32_t ClampedSub(int32_t a, int32_t b) {
    int64_t diff = static_cast<int64_t>(a) - b;
    if (diff > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (diff < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(diff);
}

} // namespace game
