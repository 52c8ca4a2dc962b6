// ComponentTypeWatch: the component types that type searches keep lists of (at most 64),
// and for each concrete component class which of them it belongs to. The object store
// uses it to tell a search that a component of its type came or went, so that adding a
// bullet does not make the search for the main camera look at every component again.
#pragma once

#include <cstdint>

namespace engine {

class Component;

class ComponentTypeWatch {
public:
    using Matcher = bool (*)(const Component&);
    /// Registers a watched type; returns its slot (0 to 63), or -1 when all are taken.
    static int Watch(Matcher matches);
    /// One bit per watched slot that `c` belongs to.
    static uint64_t MaskOf(const Component& c);
    /// Bits for slots that cannot be watched (always reported as changed).
    static constexpr uint64_t kAll = ~uint64_t{0};
};

} // namespace engine
