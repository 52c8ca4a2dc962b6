// UiEvent: the event of a UI source (a button's click, an event trigger entry). A
// listener's exception is logged and the remaining listeners still run (Event::Invoke).
#pragma once

#include "engine/core/Event.h"

namespace engine {

template <class... Args> using UiEvent = Event<Args...>;

} // namespace engine
