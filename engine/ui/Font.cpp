/*
 * Turns TrueType data into text metrics and into glyph bitmaps packed in one atlas texture per
 * font. Load keeps the file's bytes in Impl because stb_truetype goes on reading from them, so
 * they must stay unchanged as long as the font lives. Metrics scale font units to the requested
 * size, while GetGlyph caches a bitmap per character and pixel size. Both ask FontFor first, so a
 * fallback font measures and stores its own characters.
 */
#include "engine/ui/Font.h"

#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"

#include <fstream>
#include <iterator>
#include <map>
#include <stb_truetype.h>

namespace engine {

namespace {
// With one byte per pixel, this is also the row stride handed to stb_truetype.
constexpr int kAtlasSize = 1024;
constexpr int kPadding = 1;
} // namespace

struct Font::Impl {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    std::shared_ptr<Texture2D> atlas = std::make_shared<Texture2D>(kAtlasSize, kAtlasSize, 1);
    std::map<std::pair<char32_t, int>, Glyph> glyphs;
    int penX = kPadding, penY = kPadding, shelfHeight = 0; // shelf packing

    float ScaleFor(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }

    // Fills a shelf from left to right, then starts another past its tallest glyph. From pen (1,
    // 1) a 20x30 box moves penX to 22; if 30 stays the tallest, the next shelf starts at 1 + 30 +
    // 1 = 32. False means no height is left.
    bool Reserve(int w, int h, int& x, int& y) {
        if (penX + w + kPadding > kAtlasSize) {
            penX = kPadding;
            penY += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        if (penY + h + kPadding > kAtlasSize) return false;
        x = penX;
        y = penY;
        penX += w + kPadding;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }

    // References handed out by GetGlyph end here, so callers must copy a glyph they keep.
    void ClearAtlas() {
        // Full: start over. Glyphs still in use are rasterised again on their next request.
        glyphs.clear();
        std::fill(atlas->pixels.begin(), atlas->pixels.end(), 0);
        penX = penY = kPadding;
        shelfHeight = 0;
        ++atlas->version;
    }

    Glyph Rasterise(char32_t cp, int pixelSize) {
        Glyph g;
        int index = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        if (index == 0) return g;
        float scale = ScaleFor(float(pixelSize));
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &x0, &y0, &x1, &y1);
        int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) return g;
        int ax, ay;
        if (!Reserve(w, h, ax, ay)) {
            ClearAtlas();
            if (!Reserve(w, h, ax, ay)) return g; // larger than the whole atlas
        }
        stbtt_MakeGlyphBitmap(&info, atlas->pixels.data() + ay * kAtlasSize + ax, w, h, kAtlasSize, scale,
                              scale, index);
        ++atlas->version;
        g.empty = false;
        g.atlas = atlas.get();
        g.uvMin = {float(ax) / kAtlasSize, float(ay) / kAtlasSize};
        g.uvMax = {float(ax + w) / kAtlasSize, float(ay + h) / kAtlasSize};
        // The bitmap box has y pointing down, so it is flipped: y0 = -10, y1 = 2 become boxMin.y =
        // -2, boxMax.y = 10. The uvs are not flipped: uvMin is the bitmap's top row.
        g.boxMin = {float(x0), float(-y1)};
        g.boxMax = {float(x1), float(-y0)};
        return g;
    }
};

Font::Font() : impl(std::make_unique<Impl>()) {}
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::shared_ptr<Font> font(new Font());
    font->impl->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    auto& b = font->impl->bytes;
    // A file that did not open leaves no bytes and is refused here, before stb_truetype reads
    // anything.
    int offset = b.empty() ? -1 : stbtt_GetFontOffsetForIndex(b.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->impl->info, b.data(), offset)) {
        Log::Error("Cannot read the font " + file.string() + ": not a TrueType font");
        return nullptr;
    }
    stbtt_GetFontVMetrics(&font->impl->info, &font->impl->ascent, &font->impl->descent, &font->impl->lineGap);
    return font;
}

bool Font::HasGlyph(char32_t cp) const {
    return stbtt_FindGlyphIndex(&impl->info, static_cast<int>(cp)) != 0;
}

float Font::Ascent(float size) const {
    return impl->ascent * impl->ScaleFor(size);
}
float Font::Descent(float size) const {
    return impl->descent * impl->ScaleFor(size);
}
float Font::LineHeight(float size) const {
    // Descent is negative, so subtracting it adds to the height.
    return (impl->ascent - impl->descent + impl->lineGap) * impl->ScaleFor(size);
}

// When both fonts lack the character this one is returned: Advance then uses the width of its
// missing glyph, and GetGlyph gives an empty one.
const Font& Font::FontFor(char32_t cp) const {
    if (fallback && !HasGlyph(cp) && fallback->HasGlyph(cp)) return *fallback;
    return *this;
}

float Font::Advance(char32_t cp, float size) const {
    if (const Font& other = FontFor(cp); &other != this) return other.Advance(cp, size);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&impl->info, static_cast<int>(cp), &advance, &bearing);
    return advance * impl->ScaleFor(size);
}

float Font::Kerning(char32_t left, char32_t right, float size) const {
    if (&FontFor(left) != this || &FontFor(right) != this) return 0; // pairs across fonts have none
    return stbtt_GetCodepointKernAdvance(&impl->info, static_cast<int>(left), static_cast<int>(right)) *
           impl->ScaleFor(size);
}

const Font::Glyph& Font::GetGlyph(char32_t cp, int pixelSize) {
    if (&FontFor(cp) != this) return fallback->GetGlyph(cp, pixelSize);
    auto key = std::make_pair(cp, pixelSize);
    if (auto it = impl->glyphs.find(key); it != impl->glyphs.end()) return it->second;
    Glyph g = impl->Rasterise(cp, pixelSize);
    // Stored only after Rasterise, which may clear the map. Empty glyphs are cached as well.
    return impl->glyphs[key] = g;
}

const Texture2D* Font::atlas() const {
    return impl->atlas.get();
}

} // namespace engine
