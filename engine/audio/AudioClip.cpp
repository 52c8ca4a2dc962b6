#include "engine/audio/AudioClip.h"

#include "engine/audio/detail/MixerLibrary.h"

namespace engine {

// The mixer stops any channel still playing the chunk before freeing it; this is safe
// after the device has closed too.
AudioClip::~AudioClip() {
    if (chunk) mixer->freeChunk(static_cast<Mix_Chunk*>(chunk));
}

std::string AudioClip::name() const {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace engine
