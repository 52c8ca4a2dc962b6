#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/ClipLength.h"
#include "engine/audio/detail/MixerLibrary.h"
#include "engine/audio/detail/PeakLimiter.h"
#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {
// The rate the game's sounds are made at: clips at the mixer's rate load without
// resampling (resampling the music loop took a fifth of a second at every start).
constexpr int kFrequency = 22050;
// Samples per mixing period: 23 ms at a time (the usual latency of a game; it also bounds
// the wait at exit, when the device plays out its last periods before it closes).
constexpr int kDeviceChunk = 512;
// The mixer adds sounds up in the device's format: in 16 bits each addition is cut off at
// full scale, in float the sum stays whole for the limiter to bring down.
constexpr Uint16 kFormat = AUDIO_F32SYS;
constexpr int kStartChannels = 32;
// Upper bound for slots and mixer channels alike; beyond it Start returns an empty Voice.
constexpr size_t kMaxSounds = 256;

int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// The level of the left speaker for a pan (of the right for the pan negated): the far side
// is turned down, the near one stays at full level, so a centred sound plays as unpanned.
Uint8 SpeakerLevel(float pan) {
    return static_cast<Uint8>(std::lround(255.0f * (1.0f - std::clamp(pan, 0.0f, 1.0f))));
}

// The sound between frames of a clip, by a cubic through the four frames around it (a
// straight line between two dulls the highs and buzzes).
float Between(const float* s, size_t frames, int channels, int channel, size_t at, float t) {
    auto sample = [&](ptrdiff_t f) {
        const size_t clamped = static_cast<size_t>(std::clamp<ptrdiff_t>(f, 0, static_cast<ptrdiff_t>(frames) - 1));
        return s[clamped * static_cast<size_t>(channels) + static_cast<size_t>(channel)];
    };
    const ptrdiff_t i = static_cast<ptrdiff_t>(at);
    const float p0 = sample(i - 1), p1 = sample(i), p2 = sample(i + 1), p3 = sample(i + 2);
    return p1 + 0.5f * t * (p2 - p0 + t * (2 * p0 - 5 * p1 + 4 * p2 - p3 + t * (3 * (p1 - p2) + p3 - p0)));
}
} // namespace

AudioSystem::AudioSystem() : mixerFile(detail::DefaultMixerLibrary()) {}

AudioSystem::~AudioSystem() {
    if (!mixer) return;
    mixer->haltChannel(-1);
    mixer->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ReportLimiter();
}

void AudioSystem::PostMix(void* state, uint8_t* stream, int bytes) {
    auto* l = static_cast<detail::PeakLimiter*>(state);
    const int frameBytes = static_cast<int>(sizeof(float)) * l->settings().channels;
    l->Process(reinterpret_cast<float*>(stream), bytes / frameBytes);
}

// How hard the limiter worked, once the device has closed: how much of the mix it turned
// down below the headroom, and how far at most.
void AudioSystem::ReportLimiter() const {
    if (!limiter || limiter->FramesOut() == 0) return;
    const double seconds = static_cast<double>(limiter->FramesOut()) / deviceRate;
    char line[160];
    if (limiter->FramesReduced() == 0)
        std::snprintf(line, sizeof line, "Sound: the limiter let all %.1f s of mix through as it was", seconds);
    else
        std::snprintf(line, sizeof line, "Sound: the limiter turned down %.2f%% of %.1f s of mix, by %.1f dB at most",
                      100.0 * static_cast<double>(limiter->FramesReduced()) / static_cast<double>(limiter->FramesOut()),
                      seconds, -20.0 * std::log10(static_cast<double>(limiter->DeepestGain())));
    Log::Info(line);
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
    if (api.openAudio(kFrequency, kFormat, 2, kDeviceChunk) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "";
    Uint16 format = 0;
    api.querySpec(&deviceRate, &format, &deviceChannels);
    // The mixer was opened without leave to change the format, so it mixes in float.
    detail::PeakLimiter::Settings settings;
    settings.channels = deviceChannels;
    settings.rate = deviceRate;
    limiter = std::make_unique<detail::PeakLimiter>(settings);
    api.setPostMix(&AudioSystem::PostMix, limiter.get());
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

std::shared_ptr<AudioClip> AudioSystem::PitchShifted(const AudioClip& clip, float semitones) {
    const float ratio = std::exp2(semitones / 12.0f);
    auto out = std::make_shared<AudioClip>();
    out->path = clip.path;
    out->file = clip.file;
    out->seconds = clip.seconds / ratio;
    if (!mixer || !clip.chunk) return out;
    const auto* chunk = static_cast<const Mix_Chunk*>(clip.chunk);
    const size_t frameFloats = static_cast<size_t>(deviceChannels);
    const size_t frames = chunk->alen / (sizeof(float) * frameFloats);
    const auto* in = reinterpret_cast<const float*>(chunk->abuf);
    const size_t made = frames ? static_cast<size_t>(static_cast<double>(frames - 1) / ratio) + 1 : 0;
    out->samples.resize(made * frameFloats);
    for (size_t f = 0; f < made; ++f) {
        const double at = static_cast<double>(f) * ratio;
        const size_t whole = static_cast<size_t>(at);
        const float t = static_cast<float>(at - static_cast<double>(whole));
        for (int c = 0; c < deviceChannels; ++c)
            out->samples[f * frameFloats + static_cast<size_t>(c)] = Between(in, frames, deviceChannels, c, whole, t);
    }
    // The chunk only points at the samples: freeing it leaves them to the clip.
    out->chunk = mixer->quickLoadRaw(reinterpret_cast<Uint8*>(out->samples.data()),
                                     static_cast<Uint32>(out->samples.size() * sizeof(float)));
    out->mixer = mixer;
    out->seconds = static_cast<float>(made) / static_cast<float>(deviceRate);
    return out;
}

AudioSystem::Voice AudioSystem::Start(const AudioClip& clip, float volume, bool loop, float pan) {
    Voice v;
    EnsureOpen();
    const int slot = FreeSlot();
    if (slot < 0) return v;
    if (mixer && clip.chunk) {
        // The volume is set before the sound starts so that no buffer plays at the old one.
        mixer->volume(slot, MixerVolume(volume));
        // Full level on both sides takes the channel's panning off (a halted channel has
        // dropped it already).
        mixer->setPanning(slot, SpeakerLevel(pan), SpeakerLevel(-pan));
        mixer->playChannelTimed(slot, static_cast<Mix_Chunk*>(clip.chunk), loop ? -1 : 0, -1);
    }
    Slot& s = slots[static_cast<size_t>(slot)];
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
