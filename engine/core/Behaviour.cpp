/*
 * Changes the enabled flag and has the object store refresh the component; unattached or template
 * components only record it.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/CoreContext.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    if (enabledFlag == value) return;
    enabledFlag = value;
    if (gameObject() && !gameObject()->IsTemplate()) CoreContext::Current().objects.RefreshComponent(this);
}

} // namespace engine
