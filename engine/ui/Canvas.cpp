/*
 * Works out how many pixels one canvas unit covers and whether a canvas is the outermost one,
 * reading the screen size and the ancestors afresh when asked.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

#include <cmath>

namespace engine {

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1.0f;
    if (fitReference)
        return std::min(float(screenWidth) / referenceResolution.x, float(screenHeight) / referenceResolution.y);
    float logW = std::log2(float(screenWidth) / referenceResolution.x);
    float logH = std::log2(float(screenHeight) / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending in log space makes opposite ratios cancel: a width ratio of 2 and a height ratio of
    // 0.5 at m = 0.5 give 2^0 = 1, where a plain average would give 1.25.
    return std::pow(2.0f, logW + (logH - logW) * m);
}

float Canvas::scaleFactor() const {
    return ScaleFactorFor(Screen::width(), Screen::height());
}

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

} // namespace engine
