// AudioSystem: the runtime's sound output. It keeps what plays (each sound's start, its
// clip's length, whether it loops) on the frame clock's unscaled time, device or not, so
// that what plays stands still with nothing else: sounds play on at time scale 0, as they
// do on a real device, and a run without a device plays the same sounds in silence.
//
// A device opens on first use (the first clip loaded or played) when there is something
// to play through: in a window, or headless when SDL_AUDIODRIVER names a driver other than
// "dummy" (the disk driver writes what it plays to a file). A headless run and the dummy
// driver open none: no mixer library, no audio thread, nothing to wait for at exit. The
// mixer library is loaded only then; when it is missing, or the device cannot open, one
// line says so and sound goes on silently. Clips loaded without a device know their length.
//
// The device plays in stereo. Its mixer adds the sounds up in float, so a sum above full
// scale stays whole until the last stage, a limiter with headroom, brings it back under full
// scale (detail/PeakLimiter); a sound can be panned between the two speakers as it starts.
#pragma once

#include "engine/core/Subsystem.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
namespace detail {
struct MixerApi;
class PeakLimiter;
}

class AudioSystem : public Subsystem {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    /// A sound started by Start; slot -1 when none was (more than 256 at once).
    struct Voice {
        int slot = -1;
        uint32_t generation = 0;
    };

    /// Opens the device on the first call if this run has one to play through; true while
    /// a device plays.
    bool EnsureOpen();
    /// Whether a device is open (after EnsureOpen).
    bool HasDevice() const { return mixer != nullptr; }
    /// The driver of the open device ("pulseaudio", "disk"...), "" without one.
    const std::string& DriverName() const { return driver; }
    /// The shared library the mixer is loaded from when a device opens (default: the one the
    /// build found, by its run-time name). Takes effect at the first EnsureOpen.
    void SetMixerLibrary(std::string file) { mixerFile = std::move(file); }

    /// Decodes a WAV or OGG file; none (after an error line naming it) when it cannot.
    std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file);

    /// A copy of the clip pitched by `semitones` (up is faster and shorter), resampled once
    /// here so that playing it costs no more than the clip. Without a device it only knows
    /// its length, like every clip then.
    std::shared_ptr<AudioClip> PitchShifted(const AudioClip& clip, float semitones);

    /// Starts the clip at `volume`, panned by `pan` from -1 (left speaker only) through 0
    /// (both at full level) to 1 (right only).
    Voice Start(const AudioClip& clip, float volume, bool loop, float pan = 0);
    void Stop(const Voice& v);
    void SetVolume(const Voice& v, float volume);
    /// True from Start until Stop or, unless it loops, until its clip's length has passed.
    bool IsSounding(const Voice& v) const;
    /// How many sounds are playing now.
    int SoundingCount() const;
    /// The frame clock's unscaled seconds.
    static double Now();

private:
    struct Slot {
        uint32_t generation = 0;
        double start = 0;
        float length = 0;
        bool loop = false;
        bool stopped = true;
    };
    static void PostMix(void* state, uint8_t* stream, int bytes);
    void ReportLimiter() const;
    bool WantsDevice() const;
    bool OpenDevice(const detail::MixerApi& api);
    bool Sounding(const Slot& s) const;
    bool Busy(size_t slot) const;
    int FreeSlot();
    bool Owns(const Voice& v) const;

    bool tried = false;
    const detail::MixerApi* mixer = nullptr; // while the device is open
    std::string mixerFile;
    std::string driver;
    std::vector<Slot> slots; // a slot is the mixer channel of the same number
    int deviceRate = 0, deviceChannels = 0;
    std::unique_ptr<detail::PeakLimiter> limiter; // runs on the mixing thread while the device is open
};

} // namespace engine
