#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    if (gameObject() && !gameObject()->IsTemplate()) Runtime::Current().objects.RefreshComponent(this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Runtime::Current().routines.Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) { Runtime::Current().routines.Stop(handle); }
void Behaviour::StopAllCoroutines() { Runtime::Current().routines.StopAll(this); }

} // namespace engine
