/*
 * Answers geometry questions about a UI object by asking UILayout afresh on each call, and turns a
 * wanted size back into a sizeDelta.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UILayout.h"

namespace engine {

Rect RectTransform::rect() const {
    return UILayout::LocalRect(transform());
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Matrix4 m = UILayout::LocalToScreen(transform());
    Rect r = rect();
    const Vector2 local[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i)
        corners[i] = Vector3(m * Vector4(local[i], 0, 1));
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    return UILayout::ContainsScreenPoint(transform(), rect(), UILayout::LocalToScreen(transform()),
                                         screenPoint);
}

void RectTransform::SetSizeWithCurrentAnchors(Vector2 size) {
    Transform* parent = transform()->parent();
    Vector2 parentSize = parent ? UILayout::LocalRect(parent).size() : Vector2(0, 0);
    // The anchors already span part of the parent: with anchors 0 to 1 across a parent 400 wide, a
    // wanted 300 stores -100. The result is worked out for the parent's present size only.
    sizeDelta = size - (anchorMax - anchorMin) * parentSize;
}

} // namespace engine
