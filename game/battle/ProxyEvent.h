// A multicast listener field of the relay components, over the engine's Event: handlers
// are either combined with the ones already present or replace them all. A call runs the
// handlers present when it starts, in the order they were added, so a handler added
// during the call first runs on the next one; a handler's exception ends the call.
#pragma once

#include "engine/core/Event.h"

#include <functional>
#include <utility>

namespace game {

template <class Arg> class ProxyEvent {
public:
    using Handler = std::function<void(Arg)>;

    /// Combines `h` with the handlers already present (a handler added twice runs twice).
    void Add(Handler h) { event.AddListener(std::move(h)); }
    /// Replaces every handler with `h`.
    void Set(Handler h) {
        event.RemoveAllListeners();
        event.AddListener(std::move(h));
    }
    void Clear() { event.RemoveAllListeners(); }
    bool HasListeners() const { return event.GetListenerCount() > 0; }
    size_t Count() const { return event.GetListenerCount(); }

    void operator()(Arg arg) const { event.InvokePassingErrors(arg); }

private:
    engine::Event<Arg> event;
};

} // namespace game
