// Texture2D: pixels in memory (RGBA8, or one alpha channel for glyph atlases), uploaded to
// the GPU by the renderer when a window exists. `version` rises whenever the pixels change.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Texture2D {
public:
    Texture2D(int width, int height, int channels);
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return w; }
    int height() const { return h; }
    /// 4 (RGBA) or 1 (alpha only).
    int channels() const { return ch; }
    /// Rows from the top, tightly packed.
    std::vector<uint8_t> pixels;
    uint64_t version = 1;
    /// Unique per texture for the whole process (GPU caches key on it).
    uint64_t serial() const { return serialNumber; }

private:
    int w, h, ch;
    uint64_t serialNumber;
};

} // namespace engine
