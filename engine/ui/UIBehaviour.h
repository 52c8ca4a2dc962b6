// UIBehaviour: the base of components that take UI pointer events (Button, EventTrigger).
// The event system sends an event to the nearest object, from the raycast target up
// through its parents, that carries an active component handling that kind.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class UIBehaviour : public Behaviour {
public:
    /// True when this component takes events of `type`.
    virtual bool HandlesEvent(EventTriggerType type) const = 0;
    virtual void OnPointerEvent(EventTriggerType type, const PointerEventData& data) = 0;
};

} // namespace engine
