/*
 * Converts between RGBA pixel buffers and compressed image bytes, entirely in memory, with stb
 * doing the format work. Failures return false with a message, and the output image is written
 * only once decoding has succeeded.
 */
#include "game/core/ImageCodec.h"

// The implementations stay private to this file so they never clash with another
// module's copy of stb.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <climits>

namespace game {
namespace {
// The encoder hands over its output through this callback; context is the vector EncodePng passed
// in, and each piece goes at its end.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
} // namespace

bool ImageCodec::EncodePng(const PixelImage& image, std::vector<uint8_t>& out, std::string& error) {
    // The encoder gets only a pointer, so the size must match exactly: 2 by 3 pixels need 2 * 3 *
    // 4 = 24 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        error = "the image has no pixels or its size does not match its data";
        return false;
    }
    // Append only adds, so older contents would otherwise end up in front of the PNG.
    out.clear();
    if (!stbi_write_png_to_func(&Append, &out, image.width, image.height, 4, image.rgba.data(),
                                image.width * 4)) {
        error = "PNG encoding failed";
        return false;
    }
    return true;
}

bool ImageCodec::Decode(const std::vector<uint8_t>& bytes, PixelImage& out, std::string& error) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = bytes.empty() ? "the file is empty" : "the file is too large";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    // The final 4 forces RGBA output whatever the file holds; channels receives the file's own
    // count.
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        error = std::string("not a PNG or JPEG image (") + stbi_failure_reason() + ")";
        return false;
    }
    out.width = w;
    out.height = h;
    // The pixels are copied because stb owns its buffer, which must go back through
    // stbi_image_free.
    out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return true;
}

} // namespace game
