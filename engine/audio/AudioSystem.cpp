#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {
// The rate the game's sounds are made at: clips at the mixer's rate load without
// resampling (resampling the music loop took a fifth of a second at every start).
constexpr int kFrequency = 22050;
// Samples per mixing period. A real device plays 1024 at a time (46 ms). The silent
// driver sleeps one period per loop and closing the device waits for that sleep to end,
// so it gets a short one: an exit then waits at most a few milliseconds.
constexpr int kDeviceChunk = 1024;
constexpr int kSilentChunk = 128;
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

int MixerVolume(float volume) {
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
} // namespace

AudioSystem::~AudioSystem() {
    if (!mixerOpen) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSystem::TryOpen(const char* forcedDriver) {
    // An overriding hint beats SDL_AUDIODRIVER for this one initialisation only.
    if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // the frame loop owns SIGINT and SIGTERM
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (forcedDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok) return false;
    const char* name = SDL_GetCurrentAudioDriver();
    driver = name ? name : "";
    const int chunk = driver == "dummy" ? kSilentChunk : kDeviceChunk;
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, chunk) != 0) {
        driver.clear();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_AllocateChannels(-1) < kStartChannels) Mix_AllocateChannels(kStartChannels);
    return true;
}

bool AudioSystem::EnsureOpen() {
    if (tried) return mixerOpen;
    tried = true;
    static bool oggReady = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0; // once per process
    (void)oggReady;
    CoreContext* rt = CoreContext::TryCurrent();
    bool headless = rt ? rt->options.headless : true;
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    bool wantDummy = headless && !(chosen && *chosen);
    mixerOpen = TryOpen(wantDummy ? "dummy" : nullptr);
    if (!mixerOpen && !wantDummy) {
        Log::Warning(std::string("No audio device (") + SDL_GetError() + "); sound is silent");
        mixerOpen = TryOpen("dummy");
    }
    if (!mixerOpen) Log::Warning(std::string("No audio mixer (") + SDL_GetError() + "); sound is silent");
    return mixerOpen;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::filesystem::path& file) {
    auto clip = std::make_shared<AudioClip>();
    if (EnsureOpen()) {
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) {
            Log::Error("Cannot decode the sound " + file.string() + ": " + Mix_GetError());
            return nullptr;
        }
        int freq = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&freq, &format, &channels);
        int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
        clip->chunk = chunk;
        clip->seconds = bytesPerFrame > 0 ? static_cast<float>(chunk->alen) / (bytesPerFrame * freq) : 0.0f;
        return clip;
    }
    // Without a mixer only WAV lengths can be read.
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (SDL_LoadWAV(file.string().c_str(), &wavFormat, &data, &bytes)) {
        int bytesPerFrame = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
        if (bytesPerFrame > 0 && wavFormat.freq > 0)
            clip->seconds = static_cast<float>(bytes) / (bytesPerFrame * wavFormat.freq);
        SDL_FreeWAV(data);
    }
    return clip;
}

int AudioSystem::FreeChannel() {
    int count = Mix_AllocateChannels(-1);
    for (int i = 0; i < count; ++i)
        if (!Mix_Playing(i)) return i;
    if (count >= kMaxChannels) return -1;
    Mix_AllocateChannels(std::min(kMaxChannels, count * 2));
    return count;
}

AudioSystem::Voice AudioSystem::Start(const AudioClip& clip, float volume, bool loop) {
    Voice v;
    if (!EnsureOpen() || !clip.chunk) return v;
    int channel = FreeChannel();
    if (channel < 0) return v;
    // The volume is set before the sound starts so that no buffer plays at the old one.
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip.chunk), loop ? -1 : 0) < 0) return v;
    if (generations.size() <= static_cast<size_t>(channel))
        generations.resize(static_cast<size_t>(channel) + 1, 0);
    v.channel = channel;
    v.generation = ++generations[static_cast<size_t>(channel)];
    return v;
}

bool AudioSystem::Owns(const Voice& v) const {
    return mixerOpen && v.channel >= 0 && static_cast<size_t>(v.channel) < generations.size() &&
           generations[static_cast<size_t>(v.channel)] == v.generation;
}

void AudioSystem::Stop(const Voice& v) {
    if (Owns(v)) Mix_HaltChannel(v.channel);
}

void AudioSystem::SetVolume(const Voice& v, float volume) {
    if (Owns(v)) Mix_Volume(v.channel, MixerVolume(volume));
}

bool AudioSystem::IsSounding(const Voice& v) const {
    return Owns(v) && Mix_Playing(v.channel) != 0;
}

int AudioSystem::SoundingCount() const {
    return mixerOpen ? Mix_Playing(-1) : 0;
}

double AudioSystem::Now() {
    CoreContext* rt = CoreContext::TryCurrent();
    return rt ? rt->time.unscaledTime : 0.0;
}

} // namespace engine
