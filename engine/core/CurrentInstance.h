// CurrentInstance<T>: the one T a running engine makes current (its asset database, input,
// routine scheduler), reached through T's static Current/TryCurrent. The runtime sets it while
// it lives and puts back the one current before, so nested runtimes (tests) unwind in order.
#pragma once

#include "engine/log/Assert.h"

#include <stdexcept>
#include <utility>

namespace engine {

template <class T>
class CurrentInstance {
public:
    /// The current T; asserts that one exists.
    static T& Current() {
        ENGINE_ASSERT(current, "no engine runtime is running");
        if (!current) throw std::logic_error("no engine runtime is running");
        return *current;
    }
    static T* TryCurrent() { return current; }
    /// Makes `instance` current; returns the one current before.
    static T* SetCurrent(T* instance) { return std::exchange(current, instance); }

private:
    static inline T* current = nullptr;
};

} // namespace engine
