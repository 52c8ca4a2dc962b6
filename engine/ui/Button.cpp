/*
 * Tracks whether a button is held and fires onClick on a pointer click. Pointer down and up change
 * the held flag, which CurrentTint reads to choose a colour. Interactability is worked out afresh
 * on each query, so a change in a parent group takes effect at once.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// The onClick listeners and held state are not carried over to the copy.
Button::Button(const Button& other)
    : UIBehaviour(other), interactable(other.interactable), normalColor(other.normalColor),
      pressedColor(other.pressedColor), disabledColor(other.disabledColor) {}

bool Button::IsInteractable() const {
    if (!interactable) return false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
        if (!g) continue;
        if (!g->interactable) return false;
        // Comes after the group's own check: an interactable group with this flag shields the
        // button from a disabled group above it.
        if (g->ignoreParentGroups) break;
    }
    return true;
}

Color Button::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return held ? pressedColor : normalColor;
}

void Button::Press() {
    // Checked again at click time, since the button may have been disabled after the pointer went
    // down.
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

bool Button::HandlesEvent(EventTriggerType type) const {
    return type == EventTriggerType::PointerDown || type == EventTriggerType::PointerUp ||
           type == EventTriggerType::PointerClick;
}

void Button::OnPointerEvent(EventTriggerType type, const PointerEventData& /*data*/) {
    switch (type) {
    case EventTriggerType::PointerDown:
        held = IsInteractable();
        break;
    case EventTriggerType::PointerUp:
        held = false;
        break;
    case EventTriggerType::PointerClick:
        Press();
        break;
    default:
        break;
    }
}

} // namespace engine
