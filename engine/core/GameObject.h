// GameObject: a named node of a scene with a tag, a layer, an active flag, a
// Transform and any number of components. Objects are owned by the engine's object
// store; code holds raw pointers only for the duration of a call and Ref<T> beyond it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Transform;

class GameObject : public Object {
public:
    /// Creates an empty active object (with a Transform) at the root of the active scene.
    static GameObject* Create(const std::string& name = "GameObject");
    /// Finds an active root-or-child object by name in the loaded scenes (first in creation order).
    static GameObject* Find(const std::string& name);
    /// First active object tagged `tag` in the loaded scenes.
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

    ~GameObject() override;

    std::string name;

    Transform* transform() const { return transformComponent; }
    const std::string& tag() const { return tagName; }
    /// Sets the tag; an unknown tag (not in the project's tag table) logs an error and is ignored.
    void SetTag(const std::string& tag);
    bool CompareTag(const std::string& tag) const { return tagName == tag; }
    int layer() const { return layerIndex; }
    void SetLayer(int layer);

    bool activeSelf() const { return activeFlag; }
    /// Active itself and every ancestor active, and not a template (prefab) object.
    bool activeInHierarchy() const;
    /// Activating runs creation steps that have not run yet, then OnEnable; deactivating runs OnDisable.
    void SetActive(bool active);

    /// True for objects of a loaded template (prefab) that live in no scene.
    bool IsTemplate() const { return sceneHandle == 0; }
    int SceneHandle() const { return sceneHandle; }

    /// Adds a component; on an active object its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// Adds an already constructed component (content loading and cloning use this).
    Component* Attach(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    /// The first T component, added (with its Awake, as AddComponent) when there is none.
    template <class T> T* GetOrAddComponent() {
        if (T* existing = GetComponent<T>()) return existing;
        return AddComponent<T>();
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    /// Components of type T on this object and its descendants, depth first; only active
    /// objects unless includeInactive.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(includeInactive, [&](Component* c) {
            if (auto* t = ComponentAs<T>(c)) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    /// This object's component, else the nearest ancestor's.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

private:
    friend class ObjectStore;
    friend class Transform;
    GameObject();
    void CollectInChildren(bool includeInactive, const std::function<void(Component*)>& visit) const;

    std::vector<std::unique_ptr<Component>> components;
    Transform* transformComponent = nullptr;
    std::string tagName = "Untagged";
    int layerIndex = 0;
    bool activeFlag = true;
    int sceneHandle = 0;
    size_t storeIndex = 0; // slot in the object store's list
};

} // namespace engine

#include "engine/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform(); t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const { return gameObject()->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren() const { return gameObject()->GetComponentInChildren<T>(); }
template <class T>
T* Component::GetComponentInParent() const { return gameObject()->GetComponentInParent<T>(); }

} // namespace engine
