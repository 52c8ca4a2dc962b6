/*
 * Computes where UI objects land on the screen and turns them into quads. Build sorts the root
 * canvases and lets a Walker descend each tree, passing a NodeFrame and a GroupState from parent
 * to child and recording enabled graphics, which EmitQuads then maps to screen pixels. LocalRect
 * and LocalToScreen go the other way: FrameOf climbs from one object to its root canvas. Both ways
 * share RootCanvasFrame and ChildFrame, so a change there affects drawing and queries alike.
 * Elements hold raw pointers, valid only while their objects live.
 */
#include "engine/ui/UILayout.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

/// Placement of one node: its rectangle in its own space and its matrix to the screen.
struct NodeFrame {
    Rect rect;
    Matrix4 toScreen{1.0f};
};

struct GroupState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    void Apply(const CanvasGroup* g) {
        if (!g) return;
        // The reset comes before this group's own values: with 0.5 inherited and 0.8 here, alpha
        // becomes 0.4, or 0.8 when parents are ignored.
        if (g->ignoreParentGroups) *this = GroupState{};
        alpha *= g->alpha;
        blocksRaycasts = blocksRaycasts && g->blocksRaycasts;
        interactable = interactable && g->interactable;
    }
};

// The origin is the screen centre and the rectangle is the screen size in canvas units: 1920x1080
// at scale 2 gives 960x540 from (-480, -270). The scale factor must not be zero.
NodeFrame RootCanvasFrame(const Canvas& canvas, int screenW, int screenH) {
    float s = canvas.ScaleFactorFor(screenW, screenH);
    Vector2 size(float(screenW) / s, float(screenH) / s);
    NodeFrame f;
    f.rect = Rect(-size.x * 0.5f, -size.y * 0.5f, size.x, size.y);
    f.toScreen = glm::translate(Matrix4(1.0f), Vector3(screenW * 0.5f, screenH * 0.5f, 0));
    f.toScreen = glm::scale(f.toScreen, Vector3(s, s, 1));
    return f;
}

NodeFrame ChildFrame(const NodeFrame& parent, const Transform* t) {
    // A node without a RectTransform fills its parent.
    Vector2 aMin(0, 0), aMax(1, 1), pivot(0.5f, 0.5f), sizeDelta(0, 0), anchored(0, 0);
    if (const RectTransform* rt = t->gameObject()->GetComponent<RectTransform>()) {
        aMin = rt->anchorMin;
        aMax = rt->anchorMax;
        pivot = rt->pivot;
        sizeDelta = rt->sizeDelta;
        anchored = rt->anchoredPosition;
    }
    const Rect& pr = parent.rect;
    // Anchors are fractions of the parent's rectangle, and sizeDelta is added to the span between
    // them: a 100-wide parent, anchors 0 to 1 and a sizeDelta of -20 give 80.
    Vector2 lo = pr.min() + aMin * pr.size();
    Vector2 hi = pr.min() + aMax * pr.size();
    Vector2 size = (hi - lo) + sizeDelta;
    Vector2 reference = lo + (hi - lo) * pivot;
    Vector3 local = t->localPosition();
    Vector2 at = reference + anchored + Vector2(local.x, local.y);
    NodeFrame f;
    // The rectangle is placed so that the pivot is at the origin, which makes the rotation and
    // scale below act around it.
    f.rect = Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    f.toScreen = glm::translate(parent.toScreen, Vector3(at, 0)) * glm::mat4_cast(t->localRotation());
    f.toScreen = glm::scale(f.toScreen, t->localScale());
    return f;
}

/// The root canvas a transform lies under (the outermost Canvas), or nullptr.
const Canvas* RootCanvasOf(const Transform* t) {
    const Canvas* found = nullptr;
    for (; t; t = t->parent())
        if (const Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

NodeFrame FrameOf(const Transform* t, int screenW, int screenH) {
    const Canvas* root = RootCanvasOf(t);
    if (!root) {
        // Outside any canvas the parent is an empty rectangle at the screen origin.
        return ChildFrame(NodeFrame{}, t);
    }
    if (root->transform() == t) return RootCanvasFrame(*root, screenW, screenH);
    return ChildFrame(FrameOf(t->parent(), screenW, screenH), t);
}

GroupState GroupsAbove(const Transform* t) {
    // Gathered upwards but applied from the top down, so that a group ignoring its parents
    // discards what lies above it and not what lies below.
    std::vector<const CanvasGroup*> chain;
    for (; t; t = t->parent())
        chain.push_back(t->gameObject()->GetComponent<CanvasGroup>());
    GroupState s;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        s.Apply(*it);
    return s;
}

class Walker {
public:
    explicit Walker(UICanvasFrame& f) : frame(f) {}
    // groups is passed by value, so a change made for one child does not reach its siblings. A
    // disabled graphic is left out, but its children are still visited.
    void Visit(const Transform* t, const NodeFrame& node, GroupState groups) {
        GameObject* go = t->gameObject();
        groups.Apply(go->GetComponent<CanvasGroup>());
        if (Graphic* g = go->GetComponent<Graphic>(); g && g->IsActiveAndEnabled()) {
            UIElement e;
            e.gameObject = go;
            e.graphic = g;
            e.toScreen = node.toScreen;
            e.rect = node.rect;
            e.groupAlpha = groups.alpha;
            e.blocksRaycasts = groups.blocksRaycasts;
            e.interactable = groups.interactable;
            frame.elements.push_back(e);
        }
        for (const Transform* child : t->children()) {
            // activeSelf is enough here, because an inactive parent has already stopped the
            // descent.
            if (!child->gameObject()->activeSelf()) continue;
            Visit(child, ChildFrame(node, child), groups);
        }
    }

private:
    UICanvasFrame& frame;
};

Vector2 ToScreen(const Matrix4& m, Vector2 p) {
    Vector4 v = m * Vector4(p, 0, 1);
    return {v.x, v.y};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

} // namespace

std::vector<UICanvasFrame> UILayout::Build(int screenW, int screenH) {
    std::vector<Canvas*> roots;
    for (Canvas* c : FindObjectsOfType<Canvas>())
        if (c->IsActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    // Stable, so canvases with equal sortingOrder keep the order in which they were found.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UICanvasFrame> frames;
    frames.reserve(roots.size());
    for (Canvas* c : roots) {
        UICanvasFrame f;
        f.canvas = c;
        f.scaleFactor = c->ScaleFactorFor(screenW, screenH);
        Transform* t = c->transform();
        // Starts at the parent because Visit applies the canvas's own group; counting it twice
        // would turn an alpha of 0.5 into 0.25.
        GroupState above = t->parent() ? GroupsAbove(t->parent()) : GroupState{};
        Walker(f).Visit(t, RootCanvasFrame(*c, screenW, screenH), above);
        frames.push_back(std::move(f));
    }
    return frames;
}

std::vector<UICanvasFrame> UILayout::Build() {
    return Build(Screen::width(), Screen::height());
}

void UILayout::EmitQuads(const UIElement& e, float scaleFactor, UIQuadList& out) {
    UIQuadList local;
    e.graphic->PopulateMesh(local, e.rect, scaleFactor);
    Color tint = Color::White();
    if (const Button* b = e.gameObject->GetComponent<Button>(); b && b->IsActiveAndEnabled())
        tint = b->CurrentTint();
    const Outline* outline = e.gameObject->GetComponent<Outline>();
    // The four shifted copies go out before the graphic itself, so that it is drawn over them. The
    // shift is added in the element's own units and thus scales and rotates with it.
    if (outline && outline->IsActiveAndEnabled()) {
        const Vector2 d = outline->effectDistance;
        const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
        for (const Vector2& off : offsets) {
            for (const UIQuad& q : local) {
                UIQuad c = q;
                for (Vector2& p : c.corners)
                    p = ToScreen(e.toScreen, p + off);
                Color ec = outline->effectColor;
                // The button tint reaches the outline through its alpha alone, and only with
                // useGraphicAlpha; group alpha applies in both cases.
                float a = ec.a * e.groupAlpha * (outline->useGraphicAlpha ? q.color.a * tint.a : 1.0f);
                c.color = Color(ec.r, ec.g, ec.b, a);
                out.push_back(c);
            }
        }
    }
    for (const UIQuad& q : local) {
        UIQuad c = q;
        for (Vector2& p : c.corners)
            p = ToScreen(e.toScreen, p);
        c.color = Multiply(q.color, tint);
        c.color.a *= e.groupAlpha;
        out.push_back(c);
    }
}

void UILayout::EmitCanvases(int screenWidth, int screenHeight, UIQuadList& out) {
    for (const UICanvasFrame& frame : Build(screenWidth, screenHeight))
        for (const UIElement& e : frame.elements)
            EmitQuads(e, frame.scaleFactor, out);
}

bool UILayout::Hits(const UIElement& e, Vector2 p) {
    return ContainsScreenPoint(e.gameObject->transform(), e.rect, e.toScreen, p);
}

bool UILayout::ContainsScreenPoint(const Transform* /*t*/, const Rect& rect, const Matrix4& toScreen,
                                   Vector2 p) {
    // A collapsed element (scale 0, as at the start of a window's scale-in) takes no presses.
    // Only the plane of the screen matters: invert the 2D part of the matrix.
    const float a = toScreen[0][0], b = toScreen[0][1], c = toScreen[1][0], d = toScreen[1][1];
    const float det = a * d - b * c;
    // The determinant is the area scale, so a uniform scale below 0.0001 counts as collapsed; the
    // test also guards the divisions below.
    if (std::fabs(det) < 1e-8f) return false;
    const Vector2 q = p - Vector2(toScreen[3][0], toScreen[3][1]);
    // Undoes scale and rotation together: with a scale of 2 and an offset of (100, 50), the point
    // (110, 50) becomes (10, 0) and then (5, 0).
    const Vector2 local((d * q.x - c * q.y) / det, (-b * q.x + a * q.y) / det);
    return rect.Contains(local);
}

// Goes through FrameOf without an activity check, so it also answers for inactive objects and for
// those outside a canvas.
Rect UILayout::LocalRect(const Transform* t) {
    return FrameOf(t, Screen::width(), Screen::height()).rect;
}

Matrix4 UILayout::LocalToScreen(const Transform* t) {
    return FrameOf(t, Screen::width(), Screen::height()).toScreen;
}

} // namespace engine
