// Font: a TrueType font asset (a .ttf under the asset root, read with stb_truetype) and
// its glyph atlas: glyphs are rasterised on first use at each pixel size into one
// alpha-only texture that the renderer uploads. A font may lean on a fallback font for
// the characters it lacks (Chinese beside a Latin font): their advance and glyph come
// from the fallback, drawn from the fallback's atlas.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/MathTypes.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class Texture2D;

class Font : public Asset {
public:
    /// A glyph placed in the atlas at one pixel size.
    struct Glyph {
        Vector2 uvMin{0, 0}, uvMax{0, 0};
        /// Bitmap box in pixels relative to the pen on the baseline (y up).
        Vector2 boxMin{0, 0}, boxMax{0, 0};
        bool empty = true; // a space, or a glyph the font lacks
        /// The atlas the glyph lies in (its font's, or its fallback's); none when empty.
        const Texture2D* atlas = nullptr;
    };

    ~Font() override;
    /// Reads a font file; none (after an error line naming the file) when it is not a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);

    bool HasGlyph(char32_t codepoint) const;
    /// Characters this font lacks are measured and drawn from `other` (none: not at all).
    void SetFallback(std::shared_ptr<Font> other) { fallback = std::move(other); }
    const std::shared_ptr<Font>& Fallback() const { return fallback; }
    /// The font that draws `codepoint`: this one, else the fallback when it has the glyph.
    const Font& FontFor(char32_t codepoint) const;
    // Metrics for a font size (em size in units), in the same units.
    float Ascent(float size) const;
    float Descent(float size) const; // negative
    float LineHeight(float size) const;
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;

    /// The glyph rasterised at `pixelSize`, placed in the atlas on first request.
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);
    const Texture2D* atlas() const;

private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::shared_ptr<Font> fallback;
};

} // namespace engine
