// Behaviour: a component that can be switched on and off.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Routine;
struct RoutineHandle;

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabledFlag(other.enabledFlag) {}

    bool enabled() const { return enabledFlag; }
    /// Enabling runs OnEnable (and later Start) when the object is active; disabling runs OnDisable.
    void SetEnabled(bool value);
    bool IsEnabled() const override { return enabledFlag; }

    /// Starts a routine hosted by this behaviour; its first step runs before this returns.
    /// The routine stops when this behaviour is destroyed or its object deactivated.
    /// The routine module runs routines, so these three are defined there (with the
    /// scheduler, in engine/routine/RoutineScheduler.cpp) and a caller includes
    /// engine/routine/Routine.h: core stays below the routines it hosts.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

private:
    bool enabledFlag = true;
};

} // namespace engine
