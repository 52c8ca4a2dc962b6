// PointerEventData: what a UI pointer event tells its handler.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

namespace engine {

/// Event kinds of UI pointer events (values as in common engines' event triggers).
enum class EventTriggerType {
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

struct PointerEventData {
    /// Pointer position in pixels, origin bottom-left.
    Vector2 position{0, 0};
    /// Where the current press began.
    Vector2 pressPosition{0, 0};
    /// The raycast target under the pointer (none over empty screen).
    Ref<GameObject> pointerCurrentRaycast;
    /// The object that received the press (the handler that took PointerDown).
    Ref<GameObject> pointerPress;
};

} // namespace engine
