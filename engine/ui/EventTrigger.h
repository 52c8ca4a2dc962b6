// EventTrigger: a list of entries, each an event kind with its callback list. It takes
// the pointer events of the kinds it has entries for (and lets the others bubble on).
#pragma once

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine {

class EventTrigger : public UIBehaviour {
    ENGINE_COMPONENT(EventTrigger)
public:
    using TriggerEvent = UiEvent<const PointerEventData&>;
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        TriggerEvent callback;
    };

    EventTrigger() = default;
    /// A copy keeps the entry kinds but no callbacks (code adds them per instance).
    EventTrigger(const EventTrigger& other);

    std::vector<Entry> triggers;

    bool HandlesEvent(EventTriggerType type) const override;
    void OnPointerEvent(EventTriggerType type, const PointerEventData& data) override;
};

} // namespace engine
