// Base of everything that lives in the object table: game objects and components.
// Each object owns one slot of a process-wide table of {pointer, generation};
// Ref<T> keeps {slot, generation} and so reads as none once the object is gone.
#pragma once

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

    /// Looks up a live object by identity; nullptr once destroyed.
    static Object* Find(ObjectId id);

protected:
    bool destroyPending = false;
    bool dying = false; // destruction callbacks are running
    friend class ObjectStore;

private:
    ObjectId id;
};

} // namespace engine
