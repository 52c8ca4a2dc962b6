// RectTransform: the layout rectangle of a UI object, placed relative to its parent's
// rectangle by anchors, pivot, size delta and anchored position (as in common engines).
//
// The object's Transform stays the hierarchy and still counts: the element's local
// position (x, y) is added to the anchored position, and its local rotation and scale
// turn and scale it about its pivot. So tweening a window's local position or scale moves
// or scales it on screen. A UI object without a RectTransform fills its parent's rectangle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    /// Size added to the distance between the anchors, in canvas units.
    Vector2 sizeDelta{100, 100};
    /// The pivot's offset from the anchors' reference point, in canvas units.
    Vector2 anchoredPosition{0, 0};

    /// The rectangle in the element's own space (origin at the pivot), in canvas units.
    /// Outside a canvas the parent is taken to be empty.
    Rect rect() const;
    /// Screen-pixel corners (origin bottom-left): bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// True when the screen point (pixels, origin bottom-left) lies inside the element.
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    /// Sets sizeDelta so the element has this size (whatever its anchors).
    void SetSizeWithCurrentAnchors(Vector2 size);
};

} // namespace engine
