// The process-wide object table behind ObjectId and Ref<T>, and Object's static helpers.
#include "engine/core/Object.h"

#include "engine/core/ObjectStore.h"
#include "engine/core/CoreContext.h"
#include "engine/log/Assert.h"

#include <vector>

namespace engine {
namespace {

using Slot = detail::ObjectSlot;

// Slot 0 is reserved so that {0, 0} is never a live identity.
struct ObjectTable {
    // Starts with the reserved slot, so the first object gets index 1.
    std::vector<Slot> slots{Slot{}};
    std::vector<uint32_t> freeList;

    // Takes the most recently freed slot if there is one, else appends. Only appending can move
    // the array that Object::Find reads, so only that branch publishes it again.
    ObjectId Allocate(Object* o) {
        uint32_t index;
        if (!freeList.empty()) {
            index = freeList.back();
            freeList.pop_back();
        } else {
            index = static_cast<uint32_t>(slots.size());
            slots.push_back(Slot{});
            Publish();
        }
        slots[index].object = o;
        return ObjectId{index, slots[index].generation};
    }
    // Raising the generation makes every old identity fail Find: once {5, 1} is released, slot 5
    // comes back as {5, 2}.
    void Release(ObjectId id) {
        Slot& s = slots[id.index];
        ENGINE_ASSERT(s.generation == id.generation, "object released twice");
        s.object = nullptr;
        ++s.generation;
        freeList.push_back(id.index);
    }
    // Object::Find reads the slots through these.
    void Publish() const {
        detail::objectSlots = slots.data();
        detail::objectSlotCount = static_cast<uint32_t>(slots.size());
    }
};

// Built on first use, so an object made during static initialisation finds the table ready.
ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

} // namespace

Object::Object() : id(Table().Allocate(this)) {}
Object::Object(const Object&) : id(Table().Allocate(this)) {}
// Runs after the derived destructors, so until then Find still returns the object.
Object::~Object() { Table().Release(id); }

void Object::Destroy(Object* object) {
    if (object) CoreContext::Current().objects.DestroyLater(object);
}

void Object::DestroyImmediate(Object* object) {
    if (object) CoreContext::Current().objects.DestroyNow(object);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    CoreContext& rt = CoreContext::Current();
    // Under a parent the clone takes the parent's scene handle, so one placed in a template
    // (handle 0) runs no creation steps.
    int scene = parent ? parent->gameObject()->SceneHandle() : rt.scenes.ActiveHandle();
    return rt.objects.Clone(original, parent, scene, true);
}

} // namespace engine
