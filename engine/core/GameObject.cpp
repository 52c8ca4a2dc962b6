/*
 * Implements scene-object creation, lookup, activation and component attachment on top of the
 * current context's object store. Lookups walk the whole store and accept only objects active in
 * the hierarchy. Changes to the active flag or the component list are recorded on the object first
 * and then passed to the store, which acts on the updated state.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ProjectSettings.h"
#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

namespace engine {

GameObject::GameObject() = default;
GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) {
    CoreContext& rt = CoreContext::Current();
    return rt.objects.NewGameObject(name, rt.scenes.ActiveHandle());
}

GameObject* GameObject::Find(const std::string& name) {
    GameObject* found = nullptr;
    CoreContext::Current().objects.ForEachObject([&](GameObject* g) {
        // The walk visits every object, so the test on found is what keeps the first match in
        // creation order.
        if (!found && g->name == name && g->activeInHierarchy()) found = g;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    GameObject* found = nullptr;
    CoreContext::Current().objects.ForEachObject([&](GameObject* g) {
        if (!found && g->tagName == tag && g->activeInHierarchy()) found = g;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    CoreContext::Current().objects.ForEachObject([&](GameObject* g) {
        if (g->tagName == tag && g->activeInHierarchy()) out.push_back(g);
    });
    return out;
}

void GameObject::SetTag(const std::string& tag) {
    // An undefined tag leaves the old one in place.
    if (!CoreContext::Current().settings.HasTag(tag)) {
        Log::Error("Tag: " + tag + " is not defined.");
        return;
    }
    tagName = tag;
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("A game object can only be in one layer. The layer needs to be in the range [0...31]");
        return;
    }
    // Setting the same layer again returns before the transform is touched.
    if (layer == layerIndex) return;
    layerIndex = layer;
    transform()->Touch();
}

bool GameObject::activeInHierarchy() const {
    // Templates and dying objects count as inactive whatever their flags say.
    if (sceneHandle == 0 || dying) return false;
    // The walk starts at this object's own transform, so one inactive ancestor is enough: an
    // active child of an inactive parent yields false.
    for (const Transform* t = transformComponent; t; t = t->parent())
        if (!t->gameObject()->activeFlag) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeFlag == active) return;
    activeFlag = active;
    // The flag is already changed here, so the refresh sees the new value. A template keeps only
    // the flag, since it lives in no scene.
    if (sceneHandle != 0) CoreContext::Current().objects.RefreshTree(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // Owner and list entry must be in place before the store is told: Awake and OnEnable may run
    // inside that call and reach the object through the component.
    raw->owner = this;
    components.push_back(std::move(component));
    CoreContext::Current().objects.OnComponentAttached(raw);
    return raw;
}

void GameObject::CollectInChildren(bool includeInactive, const std::function<void(Component*)>& visit) const {
    // Checked again at each level, so an inactive child drops out with its whole subtree.
    // Templates are never active, so searching one needs includeInactive.
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components) visit(c.get());
    // An object's own components come before its children's, which makes the first match the one
    // nearest the front in depth-first order.
    for (const Transform* k : transformComponent->children()) k->gameObject()->CollectInChildren(includeInactive, visit);
}

} // namespace engine
