/*
 * Draws integers and floats from one seeded 64-bit Mersenne Twister.
 */
#include "game/core/RandomSource.h"

#include "engine/core/CoreContext.h"
#include "engine/core/RandomMap.h"

namespace game {

RandomSource::RandomSource() {
    const engine::CoreContext* rt = engine::CoreContext::TryCurrent();
    generator.seed(rt ? rt->options.seed : 1);
}

int64_t RandomSource::Range(int64_t min, int64_t max) {
    // Uses no draw; 5 and 5 would otherwise give lo 6 above hi 5.
    if (min == max) return min;
    // Both bounds are inclusive: 0 and 3 give 0..2, 3 and 0 give 1..3.
    const int64_t lo = min < max ? min : max + 1;
    const int64_t hi = min < max ? max - 1 : min;
    return engine::UniformInt(generator, lo, hi);
}

float RandomSource::Value() {
    // 24 random bits over 2^24 - 1 steps: every float step of [0, 1], both ends reachable.
    constexpr uint64_t kSteps = (1u << 24) - 1;
    return static_cast<float>(generator() >> 40) / static_cast<float>(kSteps);
}

} // namespace game
