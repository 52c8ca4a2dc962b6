// Searches of the loaded scenes by component type.
#pragma once

#include "engine/core/ComponentTypeWatch.h"
#include "engine/core/ObjectStore.h"
#include "engine/core/CoreContext.h"

#include <cstdint>
#include <vector>

namespace engine {

namespace detail {
/// Every component of type T in the current store (inactive and template ones included),
/// in creation order. Kept per type and made again only after a component of that type
/// has been added or removed: searches made every frame (the main camera, the canvases)
/// then cost a pass over the few components of their type, and only when one changed.
template <class T>
const std::vector<T*>& ComponentsOfType() {
    struct Cache {
        uint64_t serial = 0;
        std::vector<T*> list;
    };
    static Cache cache;
    const int slot = ComponentTypeWatch::SlotOf<T>();
    ObjectStore& store = CoreContext::Current().objects;
    const bool otherStore = cache.serial != store.Serial();
    if (store.TakeTypeChange(slot) || otherStore) {
        cache.list.clear();
        store.ForEachComponent([](Component* c) {
            if (auto* t = dynamic_cast<T*>(c)) cache.list.push_back(t);
        });
        cache.serial = store.Serial();
    }
    return cache.list;
}
} // namespace detail

/// The first component of type T on an active object of the loaded scenes
/// (in creation order), or nullptr.
template <class T>
T* FindObjectOfType() {
    for (T* t : detail::ComponentsOfType<T>())
        if (t->gameObject()->activeInHierarchy()) return t;
    return nullptr;
}

/// Every component of type T on active objects of the loaded scenes.
template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (T* t : detail::ComponentsOfType<T>())
        if (t->gameObject()->activeInHierarchy()) out.push_back(t);
    return out;
}

} // namespace engine
