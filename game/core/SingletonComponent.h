// Base of the singleton components (the routine host, the sound player, the start-up
// component): one live instance per type, found in the loaded scenes or created on a
// new scene object named after the type.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"

#include <memory>
#include <string>

namespace game {

template <class T> class SingletonComponent : public engine::Behaviour {
public:
    /// The live instance: the remembered one, else the first active T of the loaded scenes,
    /// else a T on a new scene object named after the type (not kept across scene loads).
    /// Never fails; the reference is valid for the current call only.
    static T& Instance() {
        T* t = Usable(_Instance.Get());
        if (!t) t = FindLoaded();
        if (!t) t = CreateOnNewObject();
        _Instance = t;
        return *t;
    }

    /// The duplicate check: a second component of the type takes its whole scene object
    /// with it (both are destroyed at the end of the frame and the duplicate never runs),
    /// so that a content mistake cannot leave two hosts or two sound players alive.
    void Awake() override {
        T& instance = Instance();
        if (&instance == this) return;
        engine::Object::Destroy(this);
        engine::Object::Destroy(gameObject());
        engine::Log::Warning(std::string("has instance destory ") + TypeName());
    }

protected:
    SingletonComponent() = default;
    SingletonComponent(const SingletonComponent& other) : engine::Behaviour(other) {}

private:
    // A component whose destruction is already under way counts as none.
    static T* Usable(T* t) {
        if (!t || t->IsDestroyPending() || t->gameObject()->IsDestroyPending()) return nullptr;
        return t;
    }
    static T* FindLoaded() {
        for (T* t : engine::FindObjectsOfType<T>())
            if (Usable(t)) return t;
        return nullptr;
    }
    static T* CreateOnNewObject() {
        auto component = std::make_unique<T>();
        engine::GameObject* go = engine::GameObject::Create(component->TypeName());
        T* t = component.get();
        _Instance = t; // its own duplicate check finds it
        go->Attach(std::move(component));
        return t;
    }

    static inline engine::Ref<T> _Instance;
};

} // namespace game
