// The game's toolbox over scene objects, transforms and UI elements: finding a control by
// its child path, making sure a component is there, and setters that change one part
// of a value while keeping the rest. Windows, battle and screens all use it.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"

#include <chrono>
#include <functional>
#include <string>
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
    template <class T> static T* AddMissingComponent(engine::GameObject* go) { return go->GetOrAddComponent<T>(); }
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

    /// The label shows the value in general number format (up to 7 significant digits,
    /// "1.234568E+07" beyond). Nothing happens when the label is none or destroyed.
    static void SetText(engine::Ref<engine::Text> text, float str);
    /// The label shows the date as year-month-day without leading zeros ("2021-3-7").
    /// Nothing happens when the label is none or destroyed.
    static void SetText(engine::Ref<engine::Text> text, std::chrono::year_month_day str);
    /// Colour := (old r, old g, old b, a), for images and text labels.
    static void SetAlpha(engine::Graphic* graphic, float a);
    /// Colour := (color's r, g, b, old alpha), for images and text labels.
    static void SetRGB(engine::Graphic* graphic, const engine::Color& color);
    /// Effect colour := (color's r, g, b, old effect alpha).
    static void SetRGB(engine::Outline* outLine, const engine::Color& color);
    /// The general number format of SetText.
    static std::string GeneralNumber(float value);

    using TriggerAction = std::function<void(const engine::PointerEventData&)>;
    /// Adds `action` to the first entry of `eventType`, or to a new entry appended for it.
    /// The id removes it again.
    static engine::ListenerId AddListener(engine::EventTrigger* eventTrigger,
                                          engine::EventTriggerType eventType, TriggerAction action);
    /// Adds `method` on `target` likewise; an engine object target is skipped once destroyed.
    template <class T>
    static void AddListener(engine::EventTrigger* eventTrigger, engine::EventTriggerType eventType, T* target,
                            void (T::*method)(const engine::PointerEventData&)) {
        EntryFor(eventTrigger, eventType).callback.AddListener(target, method);
    }
    /// Removes the action that AddListener returned `id` for. Ids count per entry, so only
    /// the entry AddListener used (the first of that type) is searched; entries stay.
    static void RemoveListener(engine::EventTrigger* eventTrigger, engine::EventTriggerType eventType,
                               engine::ListenerId id);
    /// Removes `method` on `target` from every entry of `eventType`; the entries stay.
    template <class T>
    static void RemoveListener(engine::EventTrigger* eventTrigger, engine::EventTriggerType eventType,
                               T* target, void (T::*method)(const engine::PointerEventData&)) {
        for (auto& entry : eventTrigger->triggers)
            if (entry.eventID == eventType) entry.callback.RemoveListener(target, method);
    }

private:
    static engine::EventTrigger::Entry& EntryFor(engine::EventTrigger* eventTrigger,
                                                 engine::EventTriggerType eventType);
};

} // namespace game
