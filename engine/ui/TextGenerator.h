// TextGenerator: lays styled characters out in a rectangle: explicit line breaks, word
// wrapping at the rectangle's width (or none), and the nine alignments. Positions are pen
// points on the baseline in the label's own space (y up). Needs no window.
#pragma once

#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

#include <vector>

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

struct PlacedChar {
    StyledChar style;
    Vector2 pen{0, 0};
};

struct TextSettings {
    Rect rect;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
};

class TextGenerator {
public:
    /// Visible characters only (spaces and line breaks are left out).
    static std::vector<PlacedChar> Generate(const Font& font, const std::vector<StyledChar>& chars,
                                            const TextSettings& settings);
};

} // namespace engine
