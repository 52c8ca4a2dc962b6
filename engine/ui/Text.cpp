#include "engine/ui/Text.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// Remembers, per runtime, that the default or the fallback font is missing: said once,
/// not every frame.
class DefaultFontState : public Subsystem {
public:
    bool reported = false;
    bool fallbackReported = false;
};

/// Gives `f` the fallback font the first time a text needs a character it lacks (the
/// fallback is large: a run in Latin letters never reads it).
void LeanOnFallback(Font& f, const std::vector<StyledChar>& chars) {
    if (f.Fallback()) return;
    const bool lacking = std::any_of(chars.begin(), chars.end(), [&](const StyledChar& c) {
        return c.codepoint > U' ' && !f.HasGlyph(c.codepoint);
    });
    if (!lacking) return;
    DefaultFontState& state = CoreContext::Current().GetOrAdd<DefaultFontState>();
    if (state.fallbackReported) return;
    auto other = std::dynamic_pointer_cast<Font>(AssetDatabase::Current().Load(Text::kFallbackFont));
    if (!other) {
        state.fallbackReported = true;
        Log::Error(std::string("No font at ") + Text::kFallbackFont +
                   " under the asset folder: characters the label's font lacks draw nothing");
        return;
    }
    f.SetFallback(std::move(other));
}

} // namespace

std::shared_ptr<Font> Text::ResolvedFont() const {
    if (font) return font;
    CoreContext& rt = CoreContext::Current();
    auto f = std::dynamic_pointer_cast<Font>(AssetDatabase::Current().Load(kDefaultFont));
    DefaultFontState& state = rt.GetOrAdd<DefaultFontState>();
    if (!f && !state.reported) {
        state.reported = true;
        Log::Error(std::string("No font at ") + kDefaultFont +
                   " under the asset folder: text labels draw nothing");
    }
    return f;
}

std::vector<PlacedChar> Text::Layout(const Rect& rect) const {
    std::shared_ptr<Font> f = ResolvedFont();
    if (!f) return {};
    std::vector<StyledChar> chars = RichText::Parse(text, color, float(fontSize), supportRichText);
    LeanOnFallback(*f, chars);
    TextSettings s;
    s.rect = rect;
    s.alignment = alignment;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    return TextGenerator::Generate(*f, chars, s);
}

std::string Text::VisibleText() const {
    return supportRichText ? RichText::StripTags(text) : text;
}

void Text::PopulateMesh(UIQuadList& out, const Rect& rect, float pixelsPerUnit) const {
    std::shared_ptr<Font> f = ResolvedFont();
    if (!f) return;
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1;
    for (const PlacedChar& c : Layout(rect)) {
        int px = std::max(1, static_cast<int>(std::lround(c.style.size * ppu)));
        Font::Glyph g = f->GetGlyph(c.style.codepoint, px); // a copy: the atlas may restart
        if (g.empty) continue;
        float unitsPerPixel = c.style.size / float(px);
        Vector2 lo = c.pen + g.boxMin * unitsPerPixel;
        Vector2 hi = c.pen + g.boxMax * unitsPerPixel;
        Color col = c.style.color;
        out.push_back(MakeQuad(lo, hi, col, g.atlas, g.uvMin, g.uvMax));
        if (c.style.bold) {
            // Bold markup: a second copy one pixel to the right thickens the strokes.
            Vector2 shift(1.0f / ppu, 0);
            out.push_back(MakeQuad(lo + shift, hi + shift, col, g.atlas, g.uvMin, g.uvMax));
        }
    }
}

} // namespace engine
