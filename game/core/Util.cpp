/*
 * Small setters that change part of a scene object's value and keep the rest, with number and date
 * text and event trigger listeners beside them. The transform, colour and trigger helpers use
 * their pointers unchecked, so callers must pass existing objects; the text setters do nothing for
 * an empty reference. The id AddListener returns is what RemoveListener needs later, with the same
 * trigger and event type.
 */
#include "game/core/Util.h"

#include <cmath>
#include <cstdio>

namespace game {

// Each setter reads the whole value once and writes it back in one assignment, so an
// element is never left half-updated.

void Util::SetPosX(engine::Transform* trans, float x) {
    engine::Vector3 p = trans->localPosition();
    trans->SetLocalPosition({x, p.y, p.z});
}

void Util::SetPosY(engine::Transform* trans, float y) {
    engine::Vector3 p = trans->localPosition();
    trans->SetLocalPosition({p.x, y, p.z});
}

void Util::SetRotZ(engine::GameObject* go, float angle) {
    engine::Vector3 e = go->transform()->localEulerAngles();
    go->transform()->SetLocalEulerAngles({e.x, e.y, angle});
}

void Util::SetScale(engine::Transform* trans, float scale) {
    trans->SetLocalScale({scale, scale, scale});
}

std::string Util::GeneralNumber(float value) {
    // Handled before the formatting, because printf's G form would write NAN and INF instead.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // Seven significant digits without trailing zeros: 0.1f gives "0.1", 2.0f gives "2" and
    // 12345678 gives "1.234568E+07".
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(value));
    return buf;
}

void Util::SetText(engine::Ref<engine::Text> text, float str) {
    if (engine::Text* label = text.Get()) label->text = GeneralNumber(str);
}

void Util::SetText(engine::Ref<engine::Text> text, std::chrono::year_month_day str) {
    engine::Text* label = text.Get();
    if (!label) return;
    // Month and day are not padded: 5 March 2024 gives "2024-3-5".
    label->text = std::to_string(static_cast<int>(str.year())) + "-" +
                  std::to_string(static_cast<unsigned>(str.month())) + "-" +
                  std::to_string(static_cast<unsigned>(str.day()));
}

void Util::SetAlpha(engine::Graphic* graphic, float a) {
    const engine::Color c = graphic->color;
    graphic->color = engine::Color(c.r, c.g, c.b, a);
}

void Util::SetRGB(engine::Graphic* graphic, const engine::Color& color) {
    // The alpha of `color` is ignored, so a fade set through SetAlpha survives a change of colour.
    const float alpha = graphic->color.a;
    graphic->color = engine::Color(color.r, color.g, color.b, alpha);
}

void Util::SetRGB(engine::Outline* outLine, const engine::Color& color) {
    const float alpha = outLine->effectColor.a;
    outLine->effectColor = engine::Color(color.r, color.g, color.b, alpha);
}

// Gives the first entry of the type, appending one when there is none. The reference points into
// the trigger's list, so use it at once: a later append may move the entries.
engine::EventTrigger::Entry& Util::EntryFor(engine::EventTrigger* eventTrigger,
                                            engine::EventTriggerType eventType) {
    for (auto& entry : eventTrigger->triggers)
        if (entry.eventID == eventType) return entry;
    engine::EventTrigger::Entry entry;
    entry.eventID = eventType;
    eventTrigger->triggers.push_back(std::move(entry));
    return eventTrigger->triggers.back();
}

engine::ListenerId Util::AddListener(engine::EventTrigger* eventTrigger, engine::EventTriggerType eventType,
                                     TriggerAction action) {
    return EntryFor(eventTrigger, eventType).callback.AddListener(std::move(action));
}

void Util::RemoveListener(engine::EventTrigger* eventTrigger, engine::EventTriggerType eventType,
                          engine::ListenerId id) {
    // Looks only at the first entry of the type, the same one EntryFor gives to AddListener. The
    // entry stays in the list even when its last listener goes; with no entry of the type nothing
    // happens.
    for (auto& entry : eventTrigger->triggers) {
        if (entry.eventID != eventType) continue;
        entry.callback.RemoveListener(id);
        return;
    }
}

} // namespace game
