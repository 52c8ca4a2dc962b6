// EventSystem: turns the pointer into UI events, once per frame before Update (the
// PreUpdate hook). A press goes to the topmost raycast target under the pointer (canvases
// from the highest sortingOrder down, elements from the last drawn up) and bubbles from
// there through its parents to the nearest handler of each event kind: PointerDown when
// the button goes down, PointerUp on release, and PointerClick when the release lands on
// the same click handler the press began on. PointerEnter / PointerExit follow the pointer.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class GameObject;
class UIBehaviour;

class EventSystem : public Subsystem {
public:
    void PreUpdate() override;

    /// The topmost raycast target at a screen point (pixels, origin bottom-left), or nullptr.
    GameObject* RaycastTopmost(Vector2 screenPoint) const;
    /// True when the pointer is over a raycast target of some canvas: what this frame's
    /// event pass found there, or a fresh look when it has not looked at this point.
    bool IsPointerOverUI() const;
    /// The nearest object from `from` up that has an active handler of `type`, or nullptr.
    static UIBehaviour* FindHandler(GameObject* from, EventTriggerType type);

    /// The event system of the current runtime.
    static EventSystem& Current();
    /// Static form of IsPointerOverUI for game code.
    static bool IsPointerOverGameObject();

private:
    void Send(GameObject* target, EventTriggerType type);
    void UpdateHover(GameObject* over);
    void PointerDown(GameObject* over);
    void PointerUp(GameObject* over);

    PointerEventData data;
    Ref<GameObject> hovered;
    Ref<GameObject> clickTarget; // the click handler's object of the current press
    bool pressing = false;
    // The last pass's look under the pointer: frame, point, and whether UI was there.
    int lookedFrame = -1;
    Vector2 lookedAt{0, 0};
    bool overUI = false;
};

} // namespace engine
