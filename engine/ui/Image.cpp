/*
 * Emits one tinted quad for the rectangle, shrunk to the texture's shape if asked, and can size
 * the object to its sprite.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

void Image::SetNativeSize() {
    RectTransform* rt = GetComponent<RectTransform>();
    if (!rt || !sprite || !sprite->texture) return;
    rt->SetSizeWithCurrentAnchors(sprite->size());
}

void Image::PopulateMesh(UIQuadList& out, const Rect& rect, float /*pixelsPerUnit*/) const {
    const Texture2D* tex = sprite ? sprite->texture.get() : nullptr;
    Vector2 min = rect.min(), max = rect.max();
    // Zero sizes skip the fitting, since the ratios below divide by them.
    if (preserveAspect && tex && tex->width() > 0 && tex->height() > 0 && rect.width > 0 && rect.height > 0) {
        float spriteAspect = float(tex->width()) / float(tex->height());
        float w = rect.width, h = rect.height;
        // Only the side too long for the texture's shape is cut: a square texture in a 200x100
        // rectangle gives 100x100, leaving 50 on the left and right.
        if (w / h > spriteAspect)
            w = h * spriteAspect;
        else
            h = w / spriteAspect;
        Vector2 c = rect.center();
        min = c - Vector2(w, h) * 0.5f;
        max = c + Vector2(w, h) * 0.5f;
    }
    out.push_back(MakeQuad(min, max, color, tex));
}

} // namespace engine
