/*
 * Advances game time in BeginFrame and serves it through the static Time reads. Those reads go
 * through one shared pointer that SetCurrent installs. With no clock installed they throw
 * std::logic_error, so SetCurrent has to run first.
 */
#include "engine/time/Time.h"

#include <stdexcept>

namespace engine {

void TimeState::BeginFrame(float unscaledSeconds) {
    ++frameCount;
    unscaledDeltaTime = unscaledSeconds;
    deltaTime = unscaledSeconds * timeScale;
    if (frameCount > 1) {
        unscaledTime += unscaledSeconds;
        time += deltaTime;
    } else {
        // The first frame starts the clock at zero.
        deltaTime = 0;
        unscaledDeltaTime = 0;
    }
    fixedAccumulator += static_cast<double>(unscaledSeconds) * timeScale;
}

namespace {
TimeState* gCurrentTime = nullptr;
} // namespace

// Passing the returned clock back in later restores the earlier one.
TimeState* TimeState::SetCurrent(TimeState* state) {
    TimeState* before = gCurrentTime;
    gCurrentTime = state;
    return before;
}

static TimeState& T() {
    if (!gCurrentTime) throw std::logic_error("no engine runtime is running");
    return *gCurrentTime;
}

float Time::time() { return static_cast<float>(T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::timeScale() { return T().timeScale; }
// This frame's deltaTime is already computed, so a new scale shows from the next BeginFrame: at
// 0.5, a 0.02 s frame adds 0.01 s.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
int Time::frameCount() { return T().frameCount; }

} // namespace engine
