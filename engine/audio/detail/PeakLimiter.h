// PeakLimiter: the last stage of the mix, so that no sample reaches full scale whatever
// plays at once. Every sample is first scaled by the mix's headroom (the sum of many
// sounds needs room); peaks still above the ceiling are turned down by a gain that looks
// a few milliseconds ahead, so it has already come down, smoothly, when a peak arrives,
// and comes back up slowly afterwards. Below the ceiling nothing else changes: while the
// sound stays under it the output is the input times the headroom, sample for sample, a
// look-ahead later. Both channels share one gain so that a limited sound keeps its place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

class PeakLimiter {
public:
    struct Settings {
        int channels = 2;
        int rate = 22050;
        float headroom = 0.5f;        ///< gain of the whole mix before limiting (-6 dB)
        float ceiling = 0.891f;       ///< the largest magnitude let out (-1 dBFS)
        int lookaheadFrames = 64;     ///< how far ahead the gain looks (and the delay it adds)
        float releaseSeconds = 0.12f; ///< time constant of the gain's way back up
    };

    explicit PeakLimiter(const Settings& settings);

    /// Limits `frames` interleaved frames in place.
    void Process(float* samples, int frames);

    /// Frames let out so far, and how many of them were turned down below the headroom.
    uint64_t FramesOut() const { return framesOut; }
    uint64_t FramesReduced() const { return framesReduced; }
    /// The lowest gain applied so far (1: never turned down).
    float DeepestGain() const { return deepest; }
    const Settings& settings() const { return config; }

private:
    float NeedFor(const float* frame) const;
    float HeldGain(float need);
    float SmoothedGain(float held);

    Settings config;
    float release = 0;                  // share of the way back to 1 made each frame
    std::vector<float> delay;           // the last lookaheadFrames frames, a ring
    // The needed gains that can still be the lowest of the window, oldest first (a ring
    // of fixed size: the mixing thread allocates nothing).
    struct Need {
        uint64_t frame;
        float gain;
    };
    std::vector<Need> minima;
    size_t minFirst = 0, minCount = 0;
    std::vector<float> box;             // the last lookaheadFrames held gains, a ring
    double boxSum = 0;
    int boxBelowOne = 0;                // how many of them are below 1
    float gap = 0;                      // how far below 1 the gain on its way back up is
    uint64_t frame = 0;
    uint64_t framesOut = 0, framesReduced = 0;
    float deepest = 1;
};

} // namespace engine::detail
