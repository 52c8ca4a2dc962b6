// Component: a piece of behaviour or data attached to one GameObject.
// The engine calls the lifecycle hooks below; each is optional.
#pragma once

#include "engine/core/ComponentTypeWatch.h"
#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class CloneMap;

/// A component type's name in content files, typed by the component so that a type that
/// declares no ENGINE_COMPONENT of its own cannot pass for its base.
template <class T> struct ComponentName {
    const char* name;
};

/// Declares the clone and type-name overrides of a concrete component type, and its type
/// name for registration (StaticTypeName(), the name content files use). Put it at the top of
/// every concrete component class.
#define ENGINE_COMPONENT(Type)                                                                    \
public:                                                                                           \
    static constexpr ::engine::ComponentName<Type> StaticTypeName() { return {#Type}; }           \
    std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<Type>(*this); } \
    const char* TypeName() const override { return StaticTypeName().name; }                       \
                                                                                                  \
private:

class Component : public Object {
public:
    Component() = default;
    /// A copied component starts its own lifecycle: no hook of the copy has run yet.
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    /// A deep copy of this component's fields, not attached to any object yet.
    virtual std::unique_ptr<Component> Clone() const = 0;
    /// The type name used in content files ("BoxCollider", "Launch").
    virtual const char* TypeName() const = 0;

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;
    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren() const;
    template <class T>
    T* GetComponentInParent() const;

    /// Behaviours answer their `enabled` flag; plain components are always enabled.
    virtual bool IsEnabled() const { return true; }
    /// True while the component is enabled on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return live; }

    // Lifecycle hooks, called by the engine (never call them yourself).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions note that the class has none of its own, so that the frame loop
    // stops calling them (most components, transforms and renderers among them, have none).
    virtual void Update() { noUpdate = true; }
    virtual void LateUpdate() { noLateUpdate = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Physics events, delivered after each fixed step.
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    /// After a clone, redirect references to objects of the source tree to their copies.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    /// One bit per watched type (ComponentTypeWatch) this component's class belongs to.
    uint64_t TypeMask() const {
        if (maskSeen != ComponentTypeWatch::Count()) {
            typeMask = ComponentTypeWatch::MaskOf(*this);
            maskSeen = ComponentTypeWatch::Count();
        }
        return typeMask;
    }

private:
    friend class GameObject;
    friend class ObjectStore;
    GameObject* owner = nullptr;
    bool awoken = false;
    bool live = false;    // OnEnable has run and OnDisable has not
    bool started = false; // Start has run
    bool startQueued = false;
    bool noUpdate = false;
    bool noLateUpdate = false;
    bool inUpdaters = false; // listed by the store as possibly having per-frame hooks
    mutable uint64_t typeMask = 0;
    mutable uint32_t maskSeen = ~uint32_t{0};
    size_t storeIndex = static_cast<size_t>(-1);
};

/// `c` as a T, or nullptr: one bit test for a watched component type, a dynamic cast
/// otherwise.
template <class T>
T* ComponentAs(Component* c) {
    if constexpr (std::is_base_of_v<Component, T> && !std::is_same_v<std::remove_cv_t<T>, Component>) {
        const int slot = ComponentTypeWatch::SlotOf<std::remove_cv_t<T>>();
        if (slot >= 0) return ((c->TypeMask() >> slot) & 1u) ? static_cast<T*>(c) : nullptr;
    }
    return dynamic_cast<T*>(c);
}

} // namespace engine
