/*
 * Tracks each sound in a numbered slot timed by the frame clock and, while a device is open, plays
 * it on the mixer channel of the same number. Start takes a free slot, raises its generation and
 * hands both out as a Voice. Later calls act only while that generation still matches, so an old
 * Voice cannot disturb the slot's next sound. The device is tried once, on first use; without it
 * the same bookkeeping runs and the mixer calls are skipped.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/ClipLength.h"
#include "engine/audio/detail/MixerLibrary.h"
#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {
// The rate the game's sounds are made at: clips at the mixer's rate load without
// resampling (resampling the music loop took a fifth of a second at every start).
constexpr int kFrequency = 22050;
// Samples per mixing period: 23 ms at a time (the usual latency of a game; it also bounds
// the wait at exit, when the device plays out its last periods before it closes).
constexpr int kDeviceChunk = 512;
constexpr int kStartChannels = 32;
// Upper bound for slots and mixer channels alike; beyond it Start returns an empty Voice.
constexpr size_t kMaxSounds = 256;

int MixerVolume(float volume) {
    // Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and becomes 90.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
} // namespace

AudioSystem::AudioSystem() : mixerFile(detail::DefaultMixerLibrary()) {}

AudioSystem::~AudioSystem() {
    // The mixer is set only after the device has opened, so this closes exactly what was opened.
    // The library itself stays loaded, because clips that outlive the system still free their
    // chunks through it.
    if (!mixer) return;
    mixer->haltChannel(-1);
    mixer->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// An unset and an empty SDL_AUDIODRIVER count the same. "dummy" refuses a device even in a window,
// "disk" gets one even when headless, and a missing context counts as headless.
bool AudioSystem::WantsDevice() const {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    const std::string name = chosen ? chosen : "";
    if (name == "dummy") return false; // it plays through nothing
    CoreContext* rt = CoreContext::TryCurrent();
    const bool headless = rt ? rt->options.headless : true;
    return !headless || !name.empty();
}

bool AudioSystem::OpenDevice(const detail::MixerApi& api) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // the frame loop owns SIGINT and SIGTERM
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    api.init(MIX_INIT_OGG);
    if (api.openAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kDeviceChunk) != 0) {
        // Balances the successful init above, so that a failed open leaves no audio subsystem
        // behind.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "";
    // An argument of -1 only asks for the current number of channels.
    if (api.allocateChannels(-1) < kStartChannels) api.allocateChannels(kStartChannels);
    return true;
}

bool AudioSystem::EnsureOpen() {
    if (tried) return mixer != nullptr;
    // Set before the outcome is known, so a failed attempt is neither repeated nor logged again
    // for each clip.
    tried = true;
    if (!WantsDevice()) return false;
    std::string why;
    const detail::MixerApi* api = detail::LoadMixer(mixerFile, &why);
    if (!api) {
        Log::Error("Cannot load the sound mixer " + mixerFile + " (" + why + "); sound is silent");
        return false;
    }
    if (!OpenDevice(*api)) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "); sound is silent");
        return false;
    }
    mixer = api;
    return true;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::filesystem::path& file) {
    auto clip = std::make_shared<AudioClip>();
    std::string why;
    if (!EnsureOpen()) {
        // Without a device the clip gets its length but no chunk, and Start then keeps time for it
        // without playing anything.
        if (detail::ReadClipLength(file, clip->seconds, &why)) return clip;
        Log::Error("Cannot decode the sound " + file.string() + ": " + why);
        return nullptr;
    }
    // The final 1 makes the mixer close the stream. A file that cannot be opened gives a null
    // stream, which ends in the error below.
    Mix_Chunk* chunk = mixer->loadWavRw(SDL_RWFromFile(file.string().c_str(), "rb"), 1);
    if (!chunk) {
        Log::Error("Cannot decode the sound " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    mixer->querySpec(&freq, &format, &channels);
    // The chunk is already converted to the device's format, so its length follows from the
    // device's figures. At 22050 Hz in 16-bit stereo a frame takes 4 bytes, and 88200 bytes last
    // one second.
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    clip->chunk = chunk;
    clip->mixer = mixer;
    clip->seconds = bytesPerFrame > 0 ? static_cast<float>(chunk->alen) / (bytesPerFrame * freq) : 0.0f;
    return clip;
}

bool AudioSystem::Sounding(const Slot& s) const {
    return !s.stopped && (s.loop || Now() - s.start < s.length);
}

bool AudioSystem::Busy(size_t slot) const {
    // The frame clock and the device do not run in step, so a channel may still be playing when
    // its slot's time is up. Reusing it then would cut off the end of the sound.
    return Sounding(slots[slot]) || (mixer && mixer->playing(static_cast<int>(slot)) != 0);
}

int AudioSystem::FreeSlot() {
    for (size_t i = 0; i < slots.size(); ++i)
        if (!Busy(i)) return static_cast<int>(i);
    if (slots.size() >= kMaxSounds) return -1;
    slots.emplace_back();
    const int count = mixer ? mixer->allocateChannels(-1) : 0;
    // Channels at least double when the slots outgrow them: the 33rd slot on 32 channels asks for
    // 64, up to the cap of 256.
    if (mixer && count < static_cast<int>(slots.size()))
        mixer->allocateChannels(std::min(static_cast<int>(kMaxSounds), std::max(kStartChannels, count * 2)));
    return static_cast<int>(slots.size() - 1);
}

AudioSystem::Voice AudioSystem::Start(const AudioClip& clip, float volume, bool loop) {
    Voice v;
    EnsureOpen();
    const int slot = FreeSlot();
    // The empty Voice has slot -1, which Owns rejects, so callers may pass it on without checking.
    if (slot < 0) return v;
    if (mixer && clip.chunk) {
        // The volume is set before the sound starts so that no buffer plays at the old one.
        mixer->volume(slot, MixerVolume(volume));
        mixer->playChannelTimed(slot, static_cast<Mix_Chunk*>(clip.chunk), loop ? -1 : 0, -1);
    }
    Slot& s = slots[static_cast<size_t>(slot)];
    // The old generation is read before the slot is overwritten; raising it invalidates every
    // Voice handed out for the slot's earlier sounds.
    s = Slot{s.generation + 1, Now(), clip.length(), loop, false};
    v.slot = slot;
    v.generation = s.generation;
    return v;
}

// The bounds are tested before the slot is read. If slot 3 has moved on to generation 2, a Voice
// holding slot 3 and generation 1 no longer owns it.
bool AudioSystem::Owns(const Voice& v) const {
    return v.slot >= 0 && static_cast<size_t>(v.slot) < slots.size() &&
           slots[static_cast<size_t>(v.slot)].generation == v.generation;
}

void AudioSystem::Stop(const Voice& v) {
    if (!Owns(v)) return;
    // Marked even without a device, since the slot and not the mixer decides what counts as
    // sounding.
    slots[static_cast<size_t>(v.slot)].stopped = true;
    if (mixer) mixer->haltChannel(v.slot);
}

void AudioSystem::SetVolume(const Voice& v, float volume) {
    if (Owns(v) && mixer) mixer->volume(v.slot, MixerVolume(volume));
}

bool AudioSystem::IsSounding(const Voice& v) const {
    return Owns(v) && Sounding(slots[static_cast<size_t>(v.slot)]);
}

int AudioSystem::SoundingCount() const {
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [this](const Slot& s) { return Sounding(s); }));
}

double AudioSystem::Now() {
    CoreContext* rt = CoreContext::TryCurrent();
    return rt ? rt->time.unscaledTime : 0.0;
}

} // namespace engine
