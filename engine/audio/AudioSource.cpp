/*
 * Plays clips through the current context's AudioSystem and keeps a list of the sounds each source
 * has started. Play and PlayOneShot add to the list, Stop empties it, and finished sounds are
 * dropped by comparing the clock with the clip's length.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

namespace {
AudioSystem& Audio() {
    return CoreContext::Current().GetOrAdd<AudioSystem>();
}
} // namespace

// The list of sounds is left out, since its voices were started by the original.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o), loop(o.loop), playOnAwake(o.playOnAwake), panStereo(o.panStereo), clipAsset(o.clipAsset),
      volumeValue(o.volumeValue), muted(o.muted) {}

void AudioSource::SetVolume(float v) {
    volumeValue = std::clamp(v, 0.0f, 1.0f);
    for (const Sound& s : sounds)
        Audio().SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::SetMute(bool m) {
    muted = m;
    // The stored volume is untouched by muting: a shot of scale 0.5 at volume 0.8 goes from 0.4 to
    // 0 and back to 0.4.
    for (const Sound& s : sounds)
        Audio().SetVolume(s.voice, Effective(s.scale));
}

AudioSource::Sound AudioSource::StartSound(std::shared_ptr<AudioClip> c, float scale, bool looped,
                                           bool main) {
    Sound s;
    s.voice = Audio().Start(*c, Effective(scale), looped, std::clamp(panStereo, -1.0f, 1.0f));
    s.clip = std::move(c);
    s.start = AudioSystem::Now();
    s.loop = looped;
    s.main = main;
    s.scale = scale;
    return s;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + name() + "\" is not active and enabled; Play does nothing");
        return;
    }
    if (!clipAsset) return;
    // Only the sound of an earlier Play is replaced; one-shots go on.
    for (const Sound& s : sounds)
        if (s.main) Audio().Stop(s.voice);
    std::erase_if(sounds, [](const Sound& s) { return s.main; });
    sounds.push_back(StartSound(clipAsset, 1, loop, true));
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on \"" + name() + "\": PlayOneShot without a clip");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource on \"" + name() + "\" is not active and enabled; PlayOneShot does nothing");
        return;
    }
    // Clears out finished shots first, so that repeated shots do not pile up in the list.
    Prune();
    sounds.push_back(StartSound(std::move(oneShot), std::max(volumeScale, 0.0f), false, false));
}

void AudioSource::Stop() {
    for (const Sound& s : sounds)
        Audio().Stop(s.voice);
    sounds.clear();
}

void AudioSource::Prune() const {
    double now = AudioSystem::Now();
    // A 0.5 s clip started at 10.0 is dropped from 10.5 on. Looped sounds stay until Stop or the
    // next Play.
    std::erase_if(sounds, [now](const Sound& s) { return !s.loop && now - s.start >= s.clip->length(); });
}

bool AudioSource::isPlaying() const {
    return playingCount() > 0;
}

int AudioSource::playingCount() const {
    Prune();
    return static_cast<int>(sounds.size());
}

void AudioSource::OnEnable() {
    if (playOnAwake && clipAsset) Play();
}

void AudioSource::OnDisable() {
    // Stop reaches the audio system through the current context, so it is skipped when there is
    // none.
    if (CoreContext::TryCurrent()) Stop();
}

} // namespace engine
