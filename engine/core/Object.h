// Base of everything that lives in the object table: game objects and components.
// Each object owns one slot of a process-wide table of {pointer, generation};
// Ref<T> keeps {slot, generation} and so reads as none once the object is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Transform;

/// Identity of an object: its slot and the slot's generation at creation.
/// {0, 0} is none; a reused slot has a new generation.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
    auto operator<=>(const ObjectId&) const = default;
};

/// A hash of both halves of an id for unordered containers: the 64-bit value itself where
/// size_t holds it, folded to 32 bits where it does not (WebAssembly, 32-bit phones), so
/// neither half is lost.
inline size_t HashObjectId(ObjectId id) noexcept {
    const uint64_t value = (uint64_t{id.index} << 32) ^ id.generation;
    if constexpr (sizeof(size_t) >= sizeof(uint64_t)) return static_cast<size_t>(value);
    else return static_cast<size_t>(value ^ (value >> 32));
}

class Object;

namespace detail {
/// One slot of the object table: its object (none when free) and its generation.
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
/// The table's slots as Object::Find reads them, kept by the table in Object.cpp whenever
/// it grows. Plain values set before any object exists, so no start-up order matters.
inline const ObjectSlot* objectSlots = nullptr;
inline uint32_t objectSlotCount = 0;
} // namespace detail

class Object {
public:
    Object();
    /// Copies make a new identity: a clone is never the same object as its source.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id; }
    /// True once Destroy was called on it (it still exists until the end of the frame).
    bool IsDestroyPending() const { return destroyPending; }

    /// Destroys an object or component at the end of the current frame.
    static void Destroy(Object* object);
    /// Destroys at once; Ref<T> to it and its children read as none on return.
    static void DestroyImmediate(Object* object);
    /// Deep-clones `original` (a game object, or the object a component sits on) into the
    /// active scene, under `parent` when given. The root's name gets "(Clone)" appended.
    /// Creation steps of the clone's active components run during the call.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

    /// Looks up a live object by identity; nullptr once destroyed. Inline: every Ref<T>
    /// read comes here, many thousands of times a frame.
    static Object* Find(ObjectId id) {
        if (id.index == 0 || id.index >= detail::objectSlotCount) return nullptr;
        const detail::ObjectSlot& s = detail::objectSlots[id.index];
        return s.generation == id.generation ? s.object : nullptr;
    }

protected:
    bool destroyPending = false;
    bool dying = false; // destruction callbacks are running
    friend class ObjectStore;

private:
    ObjectId id;
};

} // namespace engine
