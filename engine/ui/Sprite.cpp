/*
 * Turns encoded image bytes or raw RGBA pixels into a Sprite that owns a four-channel texture.
 * LoadPng reads and decodes a file, then hands the pixels to FromPixels, which copies them.
 */
#include "engine/ui/Sprite.h"

#include "engine/log/Log.h"
#include "engine/render/Texture2D.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <stb_image.h>
#include <vector>

namespace engine {

Vector2 Sprite::size() const {
    return texture ? Vector2(texture->width(), texture->height()) : Vector2(0, 0);
}

std::shared_ptr<Sprite> Sprite::FromPixels(int width, int height, const unsigned char* rgba) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture2D>(width, height, 4);
    // The byte count comes from the texture's own buffer, so rgba must point to at least that many
    // bytes.
    std::memcpy(sprite->texture->pixels.data(), rgba, sprite->texture->pixels.size());
    return sprite;
}

std::shared_ptr<Sprite> Sprite::LoadPng(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that failed to open leaves the stream neither good nor at its end.
    if (!in.good() && !in.eof()) bytes.clear();
    int w = 0, h = 0, n = 0;
    unsigned char* data =
        bytes.empty() ? nullptr
                      : stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Cannot decode the image " + file.string() + ": " +
                   (bytes.empty() ? "empty or unreadable file" : stbi_failure_reason()));
        return nullptr;
    }
    auto sprite = FromPixels(w, h, data);
    // Freed after FromPixels has copied the pixels.
    stbi_image_free(data);
    return sprite;
}

} // namespace engine
