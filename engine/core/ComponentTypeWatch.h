// ComponentTypeWatch: the component types the engine asks about often (at most 64: those
// of type searches and component lookups, in the order they are first asked about), and
// for each concrete component class which of them it belongs to. The object store uses it
// to tell a search that a component of its type came or went, so that adding a bullet does
// not make the search for the main camera look at every component again; a component
// lookup tests one bit instead of a dynamic cast.
#pragma once

#include <cstdint>

namespace engine {

class Component;

class ComponentTypeWatch {
public:
    using Matcher = bool (*)(const Component&);
    /// Registers a watched type; returns its slot (0 to 63), or -1 when all are taken.
    static int Watch(Matcher matches);
    /// The slot of type T, registered on first use (-1: not watched).
    template <class T>
    static int SlotOf() {
        static const int slot = Watch([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        return slot;
    }
    /// One bit per watched slot that `c` belongs to.
    static uint64_t MaskOf(const Component& c);
    /// How many types are watched: a mask made before a later one was added is incomplete.
    static uint32_t Count() { return count; }
    /// Bits for slots that cannot be watched (always reported as changed).
    static constexpr uint64_t kAll = ~uint64_t{0};

private:
    static inline uint32_t count = 0;
};

} // namespace engine
