// Ref<T>: a weak, generational handle to an engine object. It reads as none once its
// target is destroyed, so managers and lists outside a scene can point into it safely.
// Equality, ordering and hashing are by identity, so a Ref can key a map.
#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <functional>
#include <type_traits>

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr once it has been destroyed (or if this Ref is none).
    T* Get() const {
        Object* o = Object::Find(id);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    /// Identity, valid even after the target is gone (for map keys).
    ObjectId Id() const { return id; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return id == o.Id(); }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }
    bool operator<(const Ref& o) const { return id < o.id; }

private:
    ObjectId id;
};

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return engine::HashObjectId(r.Id());
    }
};
