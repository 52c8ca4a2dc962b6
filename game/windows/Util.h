// Small helpers over scene objects, transforms and UI elements: finding a control by
// its child path, making sure a component is there, and setters that change one part
// of a value while keeping the rest.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"

#include <string_view>

namespace game {

class Util {
public:
    /// The T component of the descendant of `_obj` named by `_target`, a "/"-separated
    /// path of child names relative to `_obj` ("BG/BtnGO/Text"); none when the path leads
    /// nowhere or the object there has no T. Inactive children are found too.
    template <class T> static T* GetChildControl(const engine::GameObject* _obj, std::string_view _target) {
        if (!_obj) return nullptr;
        engine::Transform* t = _obj->transform()->Find(_target);
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, engine::Transform>)
            return t;
        else
            return t->gameObject()->GetComponent<T>();
    }

    /// The object's T component, added when it has none.
    template <class T> static T* AddMissingComponent(engine::GameObject* go) {
        if (T* existing = go->GetComponent<T>()) return existing;
        return go->AddComponent<T>();
    }
    /// AddMissingComponent on the component's object; none when there is no component.
    template <class T> static T* AddMissingComponent(const engine::Component* _comp) {
        if (!_comp) return nullptr;
        return AddMissingComponent<T>(_comp->gameObject());
    }

    /// Local position := (x, old y, old z).
    static void SetPosX(engine::Transform* trans, float x);
    /// Local position := (old x, y, old z).
    static void SetPosY(engine::Transform* trans, float y);
    /// Local Euler angles := (old x, old y, angle), degrees.
    static void SetRotZ(engine::GameObject* go, float angle);
    /// Local scale := (scale, scale, scale).
    static void SetScale(engine::Transform* trans, float scale);
};

} // namespace game
