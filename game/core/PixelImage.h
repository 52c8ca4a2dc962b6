// An image in memory: 8-bit RGBA pixels, rows from the top. What the local PNG files
// are written from and read into.
#pragma once

#include <cstdint>
#include <vector>

namespace game {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; ///< width * height * 4 bytes
};

} // namespace game
