/*
 * Allocates a zero-filled pixel buffer and gives each texture the next serial from a process-wide
 * atomic counter.
 */
#include "engine/render/Texture2D.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> gNextSerial{1};
}

Texture2D::Texture2D(int width, int height, int channels)
    : pixels(static_cast<size_t>(width) * height * channels, 0), w(width), h(height), ch(channels),
      serialNumber(gNextSerial++) {}

} // namespace engine
