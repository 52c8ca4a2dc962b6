// Source-to-copy table of one Instantiate call, for remapping references inside the tree.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <unordered_map>

namespace engine {

class CloneMap {
public:
    void Add(const Object* source, Object* copy) { copies[source->Id()] = copy; }
    /// The copy of `source` when it was part of the cloned tree, else `source` itself.
    Object* Map(Object* source) const {
        if (!source) return nullptr;
        auto it = copies.find(source->Id());
        return it == copies.end() ? source : it->second;
    }
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (T* t = ref.Get()) ref = Ref<T>(static_cast<T*>(Map(t)));
    }
    template <class T>
    void Remap(T*& ptr) const {
        if (ptr) ptr = static_cast<T*>(Map(ptr));
    }

private:
    struct IdHash {
        size_t operator()(const ObjectId& id) const noexcept {
            return HashObjectId(id);
        }
    };
    std::unordered_map<ObjectId, Object*, IdHash> copies;
};

} // namespace engine
