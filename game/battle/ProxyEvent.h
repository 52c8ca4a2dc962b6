// A multicast listener field of the relay components: handlers are either combined
// with the ones already present or replace them all. A call runs the handlers present
// when it starts, in the order they were added, so a handler added during the call
// first runs on the next one.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class Arg> class ProxyEvent {
public:
    using Handler = std::function<void(Arg)>;

    /// Combines `h` with the handlers already present (a handler added twice runs twice).
    void Add(Handler h) { handlers.push_back(std::move(h)); }
    /// Replaces every handler with `h`.
    void Set(Handler h) {
        handlers.clear();
        handlers.push_back(std::move(h));
    }
    void Clear() { handlers.clear(); }
    bool HasListeners() const { return !handlers.empty(); }
    size_t Count() const { return handlers.size(); }

    void operator()(Arg arg) const {
        const std::vector<Handler> snapshot = handlers;
        for (const Handler& h : snapshot)
            h(arg);
    }

private:
    std::vector<Handler> handlers;
};

} // namespace game
