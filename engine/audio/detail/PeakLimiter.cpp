#include "engine/audio/detail/PeakLimiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine::detail {

namespace {
// A gain this close to 1 is 1 (-0.00001 dB), so a quiet mix after a loud stretch is again
// passed exactly.
constexpr float kUnityGap = 1e-6f;
} // namespace

PeakLimiter::PeakLimiter(const Settings& settings) : config(settings) {
    config.channels = std::max(1, config.channels);
    config.lookaheadFrames = std::max(1, config.lookaheadFrames);
    release = 1.0f - std::exp(-1.0f / std::max(1e-4f, config.releaseSeconds * static_cast<float>(config.rate)));
    delay.assign(static_cast<size_t>(config.lookaheadFrames * config.channels), 0.0f);
    minima.assign(static_cast<size_t>(config.lookaheadFrames) + 1, Need{0, 1.0f});
    box.assign(static_cast<size_t>(config.lookaheadFrames), 1.0f);
    boxSum = config.lookaheadFrames;
}

float PeakLimiter::NeedFor(const float* f) const {
    float peak = 0;
    for (int c = 0; c < config.channels; ++c)
        peak = std::max(peak, std::fabs(f[c]));
    return peak > config.ceiling ? config.ceiling / peak : 1.0f;
}

// The lowest gain needed by this frame and the lookaheadFrames before it (the one about
// to come out of the delay among them).
float PeakLimiter::HeldGain(float need) {
    const uint64_t window = static_cast<uint64_t>(config.lookaheadFrames);
    const size_t size = minima.size();
    while (minCount > 0 && minima[(minFirst + minCount - 1) % size].gain >= need) --minCount;
    minima[(minFirst + minCount++) % size] = {frame, need};
    while (minima[minFirst].frame + window < frame) {
        minFirst = (minFirst + 1) % size;
        --minCount;
    }
    return minima[minFirst].gain;
}

// The held gain, coming back up by the release and never above what is held, averaged
// over the look-ahead: the average of a gain held that long reaches, by the time the
// delayed frame comes out, no more than that frame needs, and it moves in straight ramps.
float PeakLimiter::SmoothedGain(float held) {
    // The gap below 1 shrinks by a share each frame.
    gap *= 1.0f - release;
    if (gap < kUnityGap) gap = 0;
    // (The gap is kept as it is rather than taken from the gain: near 1 the gain's float
    // steps are coarser than the gap's.)
    float recovering = 1.0f - gap;
    if (held < recovering) {
        recovering = held;
        gap = 1.0f - held;
    }
    const size_t at = static_cast<size_t>(frame % box.size());
    boxBelowOne += (recovering < 1.0f) - (box[at] < 1.0f);
    boxSum += static_cast<double>(recovering) - box[at];
    box[at] = recovering;
    if (boxBelowOne == 0) {
        boxSum = static_cast<double>(box.size()); // no rounding left over from a limited stretch
        return 1.0f;
    }
    return static_cast<float>(boxSum / static_cast<double>(box.size()));
}

void PeakLimiter::Process(float* samples, int frames) {
    const int channels = config.channels;
    const size_t ring = static_cast<size_t>(config.lookaheadFrames);
    for (int i = 0; i < frames; ++i, ++frame) {
        float* f = samples + static_cast<std::ptrdiff_t>(i) * channels;
        for (int c = 0; c < channels; ++c)
            f[c] *= config.headroom;
        const float gain = SmoothedGain(HeldGain(NeedFor(f)));
        // The frame that comes out is the one that went in lookaheadFrames frames ago.
        float* held = delay.data() + (frame % ring) * static_cast<size_t>(channels);
        for (int c = 0; c < channels; ++c) {
            const float in = f[c];
            f[c] = std::clamp(held[c] * gain, -config.ceiling, config.ceiling);
            held[c] = in;
        }
        ++framesOut;
        if (gain < 1.0f) {
            ++framesReduced;
            deepest = std::min(deepest, gain);
        }
    }
}

} // namespace engine::detail
