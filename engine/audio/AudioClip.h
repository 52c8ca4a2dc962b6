// AudioClip: a decoded sound (WAV or OGG), loaded by Resources::Load<AudioClip>("Sound/shoot").
#pragma once

#include "engine/assets/Asset.h"

#include <string>
#include <vector>

namespace engine {

namespace detail {
struct MixerApi;
}

class AudioClip : public Asset {
public:
    AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip() override;

    /// Length in seconds.
    float length() const { return seconds; }
    /// The last part of its resource path ("shoot" for "Sound/shoot").
    std::string name() const;
    /// False when it was loaded without a device: the clip then only knows its length.
    bool IsPlayable() const { return chunk != nullptr; }

private:
    friend class AudioSystem;
    void* chunk = nullptr;                   // the mixer's decoded sound
    const detail::MixerApi* mixer = nullptr; // the mixer that decoded it (loaded for good)
    float seconds = 0;
    std::vector<float> samples; // the sound of a chunk made here (a pitch variant); the chunk points into it
};

} // namespace engine
