// Game time of the running engine. Game time is scaled by timeScale and stands still
// at 0; unscaled time always follows the frame clock.
#pragma once

namespace engine {

/// The clock state one runtime keeps; the frame loop advances it.
struct TimeState {
    double time = 0;          // scaled seconds at the start of the frame
    double unscaledTime = 0;  // real (or stepped) seconds at the start of the frame
    float deltaTime = 0;      // scaled seconds of this frame
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 1.0f / 60.0f;
    double fixedAccumulator = 0; // scaled seconds not yet stepped by physics
    int frameCount = 0;

    /// Starts a frame that lasted `unscaledSeconds` of real (or stepped) time.
    void BeginFrame(float unscaledSeconds);

    /// The clock the static Time reads act on: the current core context's, which makes it
    /// current while it lives. Returns the clock that was current before.
    static TimeState* SetCurrent(TimeState* state);
};

/// Static reads of the current runtime's clock.
class Time {
public:
    /// Game time in seconds at the start of this frame (scaled).
    static float time();
    /// Game time as double, for long runs.
    static double timeAsDouble();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float timeScale();
    /// Negative values are taken as 0.
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    /// Frames started so far (1 during the first frame).
    static int frameCount();
};

} // namespace engine
