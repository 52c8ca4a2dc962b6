// Searches of the loaded scenes by component type.
#pragma once

#include "engine/core/ObjectStore.h"
#include "engine/core/Runtime.h"

#include <vector>

namespace engine {

/// The first component of type T on an active object of the loaded scenes
/// (in creation order), or nullptr.
template <class T>
T* FindObjectOfType() {
    Component* c = Runtime::Current().objects.FindComponent([](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
    return c ? dynamic_cast<T*>(c) : nullptr;
}

/// Every component of type T on active objects of the loaded scenes.
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    Runtime::Current().objects.FindComponent([&](Component* x) {
        if (auto* t = dynamic_cast<T*>(x)) out.push_back(t);
        return false;
    });
    return out;
}

} // namespace engine
