// UIQuad: one textured, coloured quadrilateral drawn over the scene, the unit of what the
// renderer draws for the UI. The UI's graphics emit quads in their own space; its canvas
// walk moves them to screen pixels (origin bottom-left) and hands the list to the renderer.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"

#include <vector>

namespace engine {

class Texture2D;

struct UIQuad {
    /// Bottom-left, top-left, top-right, bottom-right.
    Vector2 corners[4];
    Vector2 uvMin{0, 0}; // uv (0, 0) is the top-left texel row
    Vector2 uvMax{1, 1};
    Color color;
    /// nullptr: plain colour.
    const Texture2D* texture = nullptr;
};

using UIQuadList = std::vector<UIQuad>;

/// An axis-aligned quad from `min` to `max`; uvMin maps to the top-left corner.
inline UIQuad MakeQuad(Vector2 min, Vector2 max, Color color, const Texture2D* texture = nullptr,
                       Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1}) {
    UIQuad q;
    q.corners[0] = {min.x, min.y};
    q.corners[1] = {min.x, max.y};
    q.corners[2] = {max.x, max.y};
    q.corners[3] = {max.x, min.y};
    q.uvMin = uvMin;
    q.uvMax = uvMax;
    q.color = color;
    q.texture = texture;
    return q;
}

} // namespace engine
