// The routine host: every resumable routine of the game runs on this one component,
// which sits on the start-up object and so survives scene loads.
#pragma once

#include "engine/routine/Routine.h"
#include "game/core/SingletonComponent.h"

#include <string_view>

namespace game {

class CoDelegator : public SingletonComponent<CoDelegator> {
    ENGINE_COMPONENT(CoDelegator)
public:
    CoDelegator() = default;

    /// Starts `routine` on the host. Its first step runs before this returns, up to its
    /// first wait. Returns none when the routine ended within that first step.
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    /// Stops the routine behind the handle; an unknown or finished handle is ignored.
    /// A started routine is known only by its handle (the engine takes the routine object
    /// over when it starts it), so this is also how a routine is stopped "by routine".
    static void StopRoutineEx(engine::RoutineHandle handle);
    /// Stops routines the host runs under a method name. StartRoutine never starts a
    /// routine by name, so no routine is ever stopped by this.
    static void StopRoutineEx(std::string_view methodName);
};

} // namespace game
