// The mix's last stage: nothing reaches full scale however many sounds add up, a quiet mix
// passes unchanged but for the headroom, and a limited stretch is turned down by one
// smooth gain that comes back to unity afterwards.
#include "engine/audio/detail/PeakLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using engine::detail::PeakLimiter;

namespace {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

// `seconds` of stereo sound whose left channel at frame i is left(i); the right is half
// of it (so both carry the same gain and a sound stays where it was panned).
std::vector<float> Stereo(float seconds, const std::function<float(int)>& left) {
    std::vector<float> out;
    for (int i = 0; i < static_cast<int>(seconds * kRate); ++i) {
        out.push_back(left(i));
        out.push_back(0.5f * left(i));
    }
    return out;
}

// Runs the sound through a limiter in blocks of `block` frames, as the device asks for it.
std::vector<float> Limit(PeakLimiter& limiter, std::vector<float> sound, int block = 512) {
    const int frames = static_cast<int>(sound.size() / 2);
    for (int at = 0; at < frames; at += block)
        limiter.Process(sound.data() + 2 * at, std::min(block, frames - at));
    return sound;
}

float Peak(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

// Sixteen sounds at once: tones a little apart, all at the level of the game's effects.
float Crowd(int i) {
    float sum = 0;
    for (int k = 0; k < 16; ++k)
        sum += 0.85f * std::sin(2 * kPi * (110.0f + 37.0f * k) * i / kRate + k);
    return sum;
}

} // namespace

TEST(PeakLimiterTest, AQuietMixComesOutAsItWentInTimesTheHeadroom) {
    PeakLimiter limiter({});
    const auto& s = limiter.settings();
    // One effect at its full level over silence: under the ceiling once scaled by the headroom.
    const auto in = Stereo(1, [](int i) { return 0.85f * std::sin(2 * kPi * 440 * i / kRate) * (i % 3 ? 1 : -1); });
    const auto out = Limit(limiter, in, 100);
    const size_t delay = static_cast<size_t>(2 * s.lookaheadFrames);
    for (size_t i = 0; i < delay; ++i) ASSERT_EQ(out[i], 0.0f) << "the look-ahead starts with silence";
    for (size_t i = delay; i < out.size(); ++i)
        ASSERT_EQ(out[i], in[i - delay] * s.headroom) << "sample " << i;
    EXPECT_EQ(limiter.FramesReduced(), 0u);
    EXPECT_EQ(limiter.DeepestGain(), 1.0f);
}

// However loud the sum, no sample comes out above the ceiling, and the limiter gets it
// there by turning the gain down ahead of the peak (the same gain on both channels,
// changing by no more than a look-ahead's ramp a frame), not by cutting the wave off.
TEST(PeakLimiterTest, NoSampleGoesAboveTheCeilingAndTheGainMovesSmoothly) {
    struct Case {
        const char* name;
        std::function<float(int)> sound;
        int block;
    } cases[] = {
        {"sixteen effects at once", Crowd, 512},
        {"silence, then a crowd at once", [](int i) { return i < 3000 ? 0.0f : Crowd(i); }, 512},
        {"lone spikes", [](int i) { return i % 997 == 0 ? 12.0f : 0.1f * std::sin(i * 0.05f); }, 7},
        {"bursts", [](int i) { return (i / 700) % 2 ? Crowd(i) : 0.3f * std::sin(i * 0.2f); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PeakLimiter limiter({});
        const auto& s = limiter.settings();
        const auto in = Stereo(2, c.sound);
        const auto out = Limit(limiter, in, c.block);
        EXPECT_LE(Peak(out), s.ceiling);
        EXPECT_GT(limiter.FramesReduced(), 0u);
        const size_t delay = static_cast<size_t>(s.lookaheadFrames);
        // The gain, seen where the sound is not too faint to show it: it moves by at most
        // a ramp's step for each frame since it was last seen.
        float last = 1;
        size_t lastSeen = 0;
        for (size_t f = delay; f < out.size() / 2; ++f) {
            const float source = in[2 * (f - delay)] * s.headroom;
            if (std::fabs(source) < 1e-3f) continue;
            const float gain = out[2 * f] / source;
            ASSERT_NEAR(out[2 * f + 1], in[2 * (f - delay) + 1] * s.headroom * gain, 1e-5f) << "frame " << f;
            ASSERT_LE(gain, 1.0f + 1e-5f) << "frame " << f;
            ASSERT_NEAR(gain, last, static_cast<float>(f - lastSeen) / s.lookaheadFrames + 1e-4f) << "frame " << f;
            last = gain;
            lastSeen = f;
        }
    }
}

// After a loud stretch the gain comes back up over a good part of a second, not at once
// (a sudden return pumps), and then all the way: the quiet mix is again passed unchanged.
TEST(PeakLimiterTest, AfterALoudStretchTheGainComesBackToUnitySlowly) {
    PeakLimiter limiter({});
    const auto& s = limiter.settings();
    const int loudUntil = kRate / 2;
    const auto in = Stereo(3, [&](int i) { return i < loudUntil ? Crowd(i) : 0.5f * std::sin(i * 0.1f); });
    const auto out = Limit(limiter, in);
    const size_t delay = static_cast<size_t>(s.lookaheadFrames);
    auto gainAt = [&](int frame) {
        // The strongest sample near the frame, over what went in: the gain then.
        float best = 0, gain = 1;
        for (int f = frame; f < frame + 40; ++f) {
            const float source = in[2 * f] * s.headroom;
            if (std::fabs(source) > best) best = std::fabs(source), gain = out[2 * (f + delay)] / source;
        }
        return gain;
    };
    EXPECT_LT(gainAt(loudUntil + kRate / 50), 0.6f) << "20 ms after: still well down";
    EXPECT_LT(gainAt(loudUntil + kRate / 10), gainAt(loudUntil + kRate / 2)) << "on its way up";
    const size_t settled = static_cast<size_t>(2 * (loudUntil + 2 * kRate));
    for (size_t i = settled; i < out.size(); ++i)
        ASSERT_EQ(out[i], in[i - 2 * delay] * s.headroom) << "sample " << i << ": back to unity";
}
