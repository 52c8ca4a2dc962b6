#include "engine/time/Time.h"

#include "engine/core/Runtime.h"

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

static TimeState& T() { return Runtime::Current().time; }

float Time::time() { return static_cast<float>(T().time); }
double Time::timeAsDouble() { return T().time; }
float Time::deltaTime() { return T().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
int Time::frameCount() { return T().frameCount; }

} // namespace engine
