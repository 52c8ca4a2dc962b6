// PNG encoding and PNG/JPEG decoding of in-memory images, for the local image files.
#pragma once

#include "game/core/PixelImage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class ImageCodec {
public:
    /// PNG bytes of `image`; false (with `error` set) when the image is empty or inconsistent.
    static bool EncodePng(const PixelImage& image, std::vector<uint8_t>& out, std::string& error);
    /// Decodes PNG or JPEG bytes into RGBA; false (with `error` set) when they are not an image.
    static bool Decode(const std::vector<uint8_t>& bytes, PixelImage& out, std::string& error);
};

} // namespace game
