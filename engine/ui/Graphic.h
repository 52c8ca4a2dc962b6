// Graphic: the base of UI elements that draw (Image, Text). It has a colour and decides
// whether presses can land on it (raycastTarget).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/render/UIQuad.h"
#include "engine/ui/Rect.h"

namespace engine {

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    /// True: presses that land on it stop here (and bubble up to a button).
    bool raycastTarget = true;

    /// Appends this graphic's quads in its own space for the rectangle `rect`.
    /// `pixelsPerUnit` is the canvas scale (text rasterises its glyphs at that density).
    virtual void PopulateMesh(UIQuadList& out, const Rect& rect, float pixelsPerUnit) const = 0;
};

} // namespace engine
