// AudioSource: plays clips. Play starts `clip` from its beginning (again if it was
// playing); PlayOneShot starts another clip on top of whatever plays, so shots overlap;
// Stop ends them all. Deactivating or disabling the source stops it too.
#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/Behaviour.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    /// Copies the settings; the copy plays nothing yet.
    AudioSource(const AudioSource& other);

    std::shared_ptr<AudioClip> clip() const { return clipAsset; }
    void SetClip(std::shared_ptr<AudioClip> c) { clipAsset = std::move(c); }
    /// Play repeats the clip until Stop. Takes effect at the next Play.
    bool loop = false;
    bool playOnAwake = false; ///< Play whenever the source becomes active and enabled
    /// Where its sounds play between the speakers: -1 left, 0 centred, 1 right. Each sound
    /// keeps the pan it started with.
    float panStereo = 0;
    float volume() const { return volumeValue; }
    /// 0..1; applies to the sounds already playing too.
    void SetVolume(float v);
    bool mute() const { return muted; }
    void SetMute(bool m);

    void Play();
    /// Plays `oneShot` once at volume × volumeScale, overlapping the other sounds.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
    void Stop();
    /// True while any sound of this source is playing.
    bool isPlaying() const;
    /// How many sounds of this source are playing.
    int playingCount() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Sound {
        AudioSystem::Voice voice;
        std::shared_ptr<AudioClip> clip; // kept alive while it plays
        double start = 0;
        bool loop = false;
        bool main = false; // started by Play (not PlayOneShot)
        float scale = 1;
    };
    void Prune() const;
    Sound StartSound(std::shared_ptr<AudioClip> c, float scale, bool looped, bool main);
    float Effective(float scale) const { return muted ? 0.0f : volumeValue * scale; }

    std::shared_ptr<AudioClip> clipAsset;
    float volumeValue = 1;
    bool muted = false;
    mutable std::vector<Sound> sounds;
};

} // namespace engine
