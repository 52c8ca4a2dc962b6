// AudioSystem: the runtime's sound output over SDL2_mixer. The device opens on first use
// (the first clip loaded or played). Headless runs use SDL's dummy driver unless
// SDL_AUDIODRIVER names another; when the chosen device cannot open, one warning is
// logged and the dummy driver takes over, so every call works the same, silently. Should
// even that fail, clips still load their length and sources still report isPlaying.
//
// Whether a source is playing is reckoned on unscaled time (the frame clock), from each
// sound's start and its clip's length, so it does not depend on the device and stands
// still with nothing else: sounds play on at time scale 0, as they do on a real device.
#pragma once

#include "engine/core/Subsystem.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;

class AudioSystem : public Subsystem {
public:
    AudioSystem() = default;
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// A sound started on a mixer channel; channel -1 when nothing is audible.
    struct Voice {
        int channel = -1;
        uint32_t generation = 0;
    };

    /// Opens the device if it is not open yet; false when no mixer runs.
    bool EnsureOpen();
    /// The driver in use ("dummy", "pulseaudio"...), "" before opening or without a mixer.
    const std::string& DriverName() const { return driver; }

    /// Decodes a WAV or OGG file; none (after an error line naming it) when it cannot.
    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file);

    Voice Start(const AudioClip& clip, float volume, bool loop);
    void Stop(const Voice& v);
    void SetVolume(const Voice& v, float volume);
    /// True while the mixer is still playing this voice.
    bool IsSounding(const Voice& v) const;
    /// How many mixer channels are playing now (0 without a mixer).
    int SoundingCount() const;
    /// The frame clock's unscaled seconds.
    static double Now();

private:
    bool TryOpen(const char* forcedDriver);
    int FreeChannel();
    bool Owns(const Voice& v) const;

    bool tried = false;
    bool mixerOpen = false;
    std::string driver;
    std::vector<uint32_t> generations; // per channel: bumped for each sound started on it
};

} // namespace engine
