// The random draws a generated level is made from: a generator seeded from the level number,
// every draw mapped onto its range by our own code (engine/core/RandomMap.h), so that the same
// number gives the same level whatever standard library a build has.
#pragma once

#include "engine/core/RandomMap.h"

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace game {

class LevelDraws {
public:
    explicit LevelDraws(uint64_t seed) : gen(seed) {}

    /// The seed of draw stream `stream` of `level`: SplitMix64 of the two, so that
    /// neighbouring levels and streams get unrelated draws.
    static uint64_t SeedOf(int level, uint64_t stream) {
        uint64_t z = static_cast<uint64_t>(static_cast<int64_t>(level)) * 0x9E3779B97F4A7C15ull + stream;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    /// Uniform in [lo, hi], both included.
    int Int(int lo, int hi) { return static_cast<int>(engine::UniformInt(gen, lo, hi)); }
    /// Uniform in [lo, hi).
    float Float(float lo, float hi) { return engine::UniformFloat(gen, lo, hi); }
    bool Chance(float p) { return engine::UnitFloat(gen) < p; }
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[static_cast<size_t>(Int(0, static_cast<int>(from.size()) - 1))];
    }
    template <class T>
    void Shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<size_t>(Int(0, static_cast<int>(i) - 1))]);
    }

private:
    std::mt19937_64 gen;
};

} // namespace game
