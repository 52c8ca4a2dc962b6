// Text: a text label drawn from a TrueType font (by default the font shipped at
// "Fonts/DejaVuSans-Bold", with "Fonts/WenQuanYiMicroHei" for the characters it lacks),
// with size, colour, alignment, wrapping and rich-text markup (see RichText).
#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

#include <memory>
#include <string>

namespace engine {

class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    /// The font used when a label names none.
    static constexpr const char* kDefaultFont = "Fonts/DejaVuSans-Bold";
    /// The font that draws the characters a label's font lacks (Chinese), read the first
    /// time a label needs one.
    static constexpr const char* kFallbackFont = "Fonts/WenQuanYiMicroHei";

    Text() { color = Color(0.196f, 0.196f, 0.196f, 1); }

    std::string text;
    /// None: the default font (loaded on first use).
    std::shared_ptr<Font> font;
    /// Em size in canvas units.
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    /// True: lines wrap at the rectangle's width; false: they run past it.
    bool wrap = true;
    float lineSpacing = 1;

    /// The font this label draws with (the default when none is set), or none when missing.
    std::shared_ptr<Font> ResolvedFont() const;
    /// The laid-out visible characters in the label's own space for a rectangle.
    std::vector<PlacedChar> Layout(const Rect& rect) const;
    /// The text without markup.
    std::string VisibleText() const;

    void PopulateMesh(UIQuadList& out, const Rect& rect, float pixelsPerUnit) const override;
};

} // namespace engine
