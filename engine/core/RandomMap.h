// Maps a random generator's raw output onto ranges with our own arithmetic. The standard
// generators give the same bits on every platform, but the standard distributions do not
// (each library maps bits to a range its own way), so a seed would give another game in
// another build. These functions fix one mapping everywhere; it is the one the desktop
// build has always used, so a seed keeps the game it gave before.
#pragma once

#include <cstdint>
#include <limits>

namespace engine {

namespace detail {

/// The high and low 64 bits of a * b, from 32-bit halves so no 128-bit type is needed.
inline void Multiply64(uint64_t a, uint64_t b, uint64_t& high, uint64_t& low) {
    const uint64_t aLo = a & 0xffffffffu, aHi = a >> 32, bLo = b & 0xffffffffu, bHi = b >> 32;
    const uint64_t loLo = aLo * bLo, hiLo = aHi * bLo, loHi = aLo * bHi, hiHi = aHi * bHi;
    const uint64_t middle = (loLo >> 32) + (hiLo & 0xffffffffu) + loHi;
    low = (middle << 32) | (loLo & 0xffffffffu);
    high = hiHi + (hiLo >> 32) + (middle >> 32);
}

} // namespace detail

/// Uniform over [lo, hi], both ends included (lo <= hi), unbiased: a generator whose
/// output spans all 64 bits, scaled by multiplication with rejection of the few products
/// that would favour some values (Lemire's method).
template <class Generator>
int64_t UniformInt(Generator& generator, int64_t lo, int64_t hi) {
    static_assert(Generator::min() == 0 && Generator::max() == std::numeric_limits<uint64_t>::max(),
                  "UniformInt needs a generator of 64 full bits");
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
    if (span == std::numeric_limits<uint64_t>::max())
        return static_cast<int64_t>(static_cast<uint64_t>(lo) + generator());
    const uint64_t count = span + 1;
    uint64_t high = 0, low = 0;
    detail::Multiply64(generator(), count, high, low);
    if (low < count) {
        const uint64_t threshold = (0 - count) % count;
        while (low < threshold) detail::Multiply64(generator(), count, high, low);
    }
    return static_cast<int64_t>(static_cast<uint64_t>(lo) + high);
}

/// Uniform over [0, 1): one draw divided by the generator's range, in float, with a
/// result that rounds up to 1 taken back to the float just below it. The generator must
/// give at least 24 bits a draw.
template <class Generator>
float UnitFloat(Generator& generator) {
    using Bits = typename Generator::result_type;
    constexpr uint64_t kSpan = static_cast<uint64_t>(Generator::max() - Generator::min());
    static_assert(kSpan >= (uint64_t{1} << 24) - 1, "UnitFloat needs 24 bits a draw");
    constexpr float kRange = kSpan == std::numeric_limits<uint64_t>::max()
                                 ? 18446744073709551616.0f
                                 : static_cast<float>(kSpan + 1);
    const Bits draw = generator() - Generator::min();
    const float unit = static_cast<float>(draw) / kRange;
    return unit >= 1.0f ? 1.0f - std::numeric_limits<float>::epsilon() / 2 : unit;
}

/// Uniform over [lo, hi): UnitFloat scaled and moved, in float.
template <class Generator>
float UniformFloat(Generator& generator, float lo, float hi) {
    return UnitFloat(generator) * (hi - lo) + lo;
}

} // namespace engine
