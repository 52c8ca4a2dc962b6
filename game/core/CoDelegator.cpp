/*
 * Forwards starting and stopping to the single host component, so callers need no reference to it.
 */
#include "game/core/CoDelegator.h"

namespace game {

engine::RoutineHandle CoDelegator::StartRoutine(engine::Routine routine) {
    return Instance().StartCoroutine(std::move(routine));
}

void CoDelegator::StopRoutineEx(engine::RoutineHandle handle) {
    Instance().StopCoroutine(handle);
}

void CoDelegator::StopRoutineEx(std::string_view /*methodName*/) {}

} // namespace game
