// Image: draws a sprite (or a plain colour without one) tinted by its colour over its
// rectangle.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>

namespace engine {

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    std::shared_ptr<Sprite> sprite;
    /// Keep the sprite's aspect ratio inside the rectangle (centred).
    bool preserveAspect = false;

    /// Sizes the RectTransform to the sprite's pixel size (no-op without either).
    void SetNativeSize();
    void PopulateMesh(UIQuadList& out, const Rect& rect, float pixelsPerUnit) const override;
};

} // namespace engine
