// Sprite: an image asset (a PNG under the asset root) that Image components draw.
// Its size in pixels is its native size in canvas units.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/MathTypes.h"

#include <filesystem>
#include <memory>

namespace engine {

class Texture2D;

class Sprite : public Asset {
public:
    std::shared_ptr<Texture2D> texture;
    Vector2 size() const;

    /// Decodes a PNG file; none (after an error line naming the file) when it cannot.
    static std::shared_ptr<Sprite> LoadPng(const std::filesystem::path& file);
    /// A sprite of given pixels (tests, generated images); RGBA8 rows from the top.
    static std::shared_ptr<Sprite> FromPixels(int width, int height, const unsigned char* rgba);
};

} // namespace engine
