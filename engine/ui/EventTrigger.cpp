#include "engine/ui/EventTrigger.h"

namespace engine {

EventTrigger::EventTrigger(const EventTrigger& other) : UIBehaviour(other) {
    for (const Entry& e : other.triggers)
        triggers.push_back(Entry{e.eventID, {}});
}

bool EventTrigger::HandlesEvent(EventTriggerType type) const {
    for (const Entry& e : triggers)
        if (e.eventID == type) return true;
    return false;
}

void EventTrigger::OnPointerEvent(EventTriggerType type, const PointerEventData& data) {
    // Entries added by a callback wait for the next event: walk by index over the count at entry.
    size_t count = triggers.size();
    for (size_t i = 0; i < count && i < triggers.size(); ++i) {
        if (triggers[i].eventID != type) continue;
        TriggerEvent callbacks = triggers[i].callback; // a callback may change the list
        callbacks.Invoke(data);
    }
}

} // namespace engine
