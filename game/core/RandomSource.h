// The game's random numbers: one generator seeded from the run's seed (--seed), so a
// run with the same seed makes the same draws.
#pragma once

#include "game/core/Singleton.h"

#include <cstdint>
#include <random>

namespace game {

class RandomSource : public Singleton<RandomSource> {
public:
    /// Restarts the sequence from `seed`.
    void InitState(uint64_t seed) { generator.seed(seed); }
    /// Uniform over [min, max) when min < max; min when they are equal; over (max, min]
    /// when min > max.
    /// Taken over 64 bits, so callers can pass max + 1 of any int.
    int64_t Range(int64_t min, int64_t max);
    /// Uniform over [0, 1], both ends included.
    float Value();

private:
    friend class Singleton<RandomSource>;
    RandomSource();
    std::mt19937_64 generator;
};

} // namespace game
