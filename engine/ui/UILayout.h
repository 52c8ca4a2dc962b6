// UILayout: places UI elements on screen. It walks every active root canvas in drawing
// order (lowest sortingOrder first) and lists its graphics in drawing order (parents
// before children, siblings in order) with their screen placement, the product of their
// canvas-group alphas and their raycast and interaction flags. Its quads are what the
// renderer draws over the scene; the event system hit-tests the list from the top down.
// Works without a window.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/render/UIQuad.h"
#include "engine/ui/Rect.h"

#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class Transform;

struct UIElement {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    /// From the element's own space (origin at its pivot, canvas units) to screen pixels.
    Matrix4 toScreen{1.0f};
    Rect rect;
    /// Product of the canvas-group alphas above (and on) the element.
    float groupAlpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

struct UICanvasFrame {
    Canvas* canvas = nullptr;
    float scaleFactor = 1;
    std::vector<UIElement> elements; // drawing order
};

class UILayout {
public:
    /// Every active, enabled root canvas in drawing order, on a screen of this size.
    static std::vector<UICanvasFrame> Build(int screenWidth, int screenHeight);
    /// The same on the current screen.
    static std::vector<UICanvasFrame> Build();

    /// The element's quads in screen pixels, with group alpha, button tint and outline applied.
    static void EmitQuads(const UIElement& element, float scaleFactor, UIQuadList& out);
    /// Every canvas's quads on a screen of this size, in drawing order: what the renderer
    /// draws over the scene (its UI source).
    static void EmitCanvases(int screenWidth, int screenHeight, UIQuadList& out);
    /// True when `screenPoint` falls inside the element's rectangle.
    static bool Hits(const UIElement& element, Vector2 screenPoint);

    /// The local rectangle of a UI object on the current screen (see RectTransform::rect).
    static Rect LocalRect(const Transform* t);
    /// From a UI object's own space to screen pixels on the current screen.
    static Matrix4 LocalToScreen(const Transform* t);
    static bool ContainsScreenPoint(const Transform* t, const Rect& rect, const Matrix4& toScreen, Vector2 p);
};

} // namespace engine
