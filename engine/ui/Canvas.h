// Canvas: the root of a screen-space UI tree, drawn over the 3D view. Canvases are drawn
// and hit-tested by sortingOrder (higher on top; equal orders keep scene order). With a
// reference resolution the canvas scales its units to the screen the way a phone UI does:
// 2^lerp(log2(w/refW), log2(h/refH), matchWidthOrHeight), or, fitting the reference, the
// smaller of w/refW and h/refH. A canvas inside another canvas
// is drawn as part of its parent.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/MathTypes.h"

namespace engine {

class Canvas : public Behaviour {
    ENGINE_COMPONENT(Canvas)
public:
    int sortingOrder = 0;
    /// (0, 0): one canvas unit is one pixel.
    Vector2 referenceResolution{0, 0};
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0;
    /// When set, the whole reference rectangle always fits the screen: the canvas matches
    /// the width on screens narrower than the reference (portrait phones) and the height on
    /// wider ones (landscape, desktops), in place of matchWidthOrHeight. Read at every
    /// layout, so it follows the screen as it changes size.
    bool fitReference = false;

    /// Pixels per canvas unit on a screen of this size.
    float ScaleFactorFor(int screenWidth, int screenHeight) const;
    /// Pixels per canvas unit on the current screen.
    float scaleFactor() const;
    /// True when no ancestor carries a Canvas.
    bool isRootCanvas() const;
};

} // namespace engine
