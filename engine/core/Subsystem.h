// A part of the engine that the frame loop calls at fixed points of each frame
// (physics, UI events, tweens, rendering, audio). See engine/app/Engine.cpp for the order.
#pragma once

namespace engine {

class Subsystem {
public:
    virtual ~Subsystem() = default;
    /// One fixed physics step of `dt` game seconds, followed by its events.
    virtual void FixedStep(float /*dt*/) {}
    /// After Start of new components, before Update (UI pointer events).
    virtual void PreUpdate() {}
    /// After LateUpdate (tweens, animation sampling, particles).
    virtual void PostLateUpdate() {}
    /// The last step of a frame (drawing; nothing in headless runs).
    virtual void Render() {}
    /// A new scene has just been loaded and made active.
    virtual void OnSceneLoaded() {}
    /// Checks the subsystem's invariants with ENGINE_ASSERT (the validate build, after
    /// every frame).
    virtual void Validate() const {}
};

} // namespace engine
