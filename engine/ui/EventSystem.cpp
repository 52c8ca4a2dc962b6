/*
 * Once per frame, PreUpdate raycasts at the pointer and passes the one result to the hover,
 * release and press steps. Each step finds its receiver with FindHandler, which climbs from the
 * hit object through its parents. The press state lives from PointerDown to PointerUp, possibly
 * across many frames, and the raycast result is kept so that later queries in the same frame can
 * reuse it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/CoreContext.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UILayout.h"

#include <algorithm>

namespace engine {

EventSystem& EventSystem::Current() {
    return CoreContext::Current().GetOrAdd<EventSystem>();
}

bool EventSystem::IsPointerOverGameObject() {
    return Current().IsPointerOverUI();
}

GameObject* EventSystem::RaycastTopmost(Vector2 p) const {
    std::vector<UICanvasFrame> frames = UILayout::Build();
    for (auto f = frames.rbegin(); f != frames.rend(); ++f) {
        for (auto e = f->elements.rbegin(); e != f->elements.rend(); ++e) {
            // A skipped element does not end the search, so the press can reach what is drawn
            // beneath it.
            if (!e->graphic->raycastTarget || !e->blocksRaycasts) continue;
            if (UILayout::Hits(*e, p)) return e->gameObject;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI() const {
    const CoreContext& rt = CoreContext::Current();
    const Vector2 p = InputState::Current().current.position;
    // What this frame's event pass found under the pointer, as long as it has not moved.
    if (lookedFrame == rt.time.frameCount && lookedAt == p) return overUI;
    return RaycastTopmost(p) != nullptr;
}

UIBehaviour* EventSystem::FindHandler(GameObject* from, EventTriggerType type) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        for (UIBehaviour* h : t->gameObject()->GetComponents<UIBehaviour>())
            if (h->IsActiveAndEnabled() && h->HandlesEvent(type)) return h;
    }
    return nullptr;
}

void EventSystem::Send(GameObject* target, EventTriggerType type) {
    if (UIBehaviour* h = FindHandler(target, type)) h->OnPointerEvent(type, data);
}

// Compares the hit objects, not their handlers: moving between two children whose shared parent
// handles both events sends that parent an exit and then an enter.
void EventSystem::UpdateHover(GameObject* over) {
    GameObject* old = hovered.Get();
    if (old == over) return;
    hovered = over;
    if (old) Send(old, EventTriggerType::PointerExit);
    if (over) Send(over, EventTriggerType::PointerEnter);
}

void EventSystem::PointerDown(GameObject* over) {
    pressing = true;
    data.pressPosition = data.position;
    UIBehaviour* down = FindHandler(over, EventTriggerType::PointerDown);
    // Both handlers are looked up before the down event runs, so what that event changes in the
    // tree cannot alter where this press began.
    UIBehaviour* click = FindHandler(over, EventTriggerType::PointerClick);
    clickTarget = click ? click->gameObject() : nullptr;
    // With no down handler, the click handler's object stands in, so the release still sends its
    // PointerUp from there.
    data.pointerPress = down ? down->gameObject() : clickTarget.Get();
    if (down) down->OnPointerEvent(EventTriggerType::PointerDown, data);
}

void EventSystem::PointerUp(GameObject* over) {
    pressing = false;
    if (GameObject* pressed = data.pointerPress.Get()) Send(pressed, EventTriggerType::PointerUp);
    // Searched after PointerUp was delivered, so a click handler which that event disabled is no
    // longer found.
    UIBehaviour* click = FindHandler(over, EventTriggerType::PointerClick);
    GameObject* began = clickTarget.Get();
    if (click && began && click->gameObject() == began)
        click->OnPointerEvent(EventTriggerType::PointerClick, data);
    data.pointerPress = nullptr;
    clickTarget = nullptr;
}

// A frame may hold several edges: the press being held is let go, a new press begins, and
// that one may end before the frame does (a quick tap). They are sent in that order.
void EventSystem::PreUpdate() {
    const InputState& in = InputState::Current();
    // Worked cases: a tap within one frame (pressed, not held, nothing pressing) gives down and
    // endsNew, so Down then Up. A new press while an old one is pressing, still held, gives
    // endsHeld and down, so Up then Down.
    const bool endsHeld = pressing && (in.current.pressed || !in.current.held);
    const bool down = in.current.pressed || (in.current.held && !pressing);
    const bool endsNew = down && !in.current.held;
    const bool moved = in.current.position != in.previous.position;
    // A hovered object keeps the pass running under a still pointer, because the object may move
    // or vanish and must then get its exit.
    if (!down && !endsHeld && !moved && !hovered) return; // nothing can have changed for the UI
    data.position = in.current.position;
    GameObject* over = RaycastTopmost(data.position);
    // Recorded before any event goes out, so a handler asking IsPointerOverUI gets this look
    // without another raycast.
    lookedFrame = CoreContext::Current().time.frameCount;
    lookedAt = data.position;
    overUI = over != nullptr;
    data.pointerCurrentRaycast = over;
    UpdateHover(over);
    if (endsHeld) PointerUp(over);
    if (down) PointerDown(over);
    if (endsNew) PointerUp(over);
}

} // namespace engine
