// Rumble: short vibrations of the device the game is played on, through SDL's haptic
// devices or a game controller's rumble motors. A headless run has none; a windowed run
// looks for one the first time it is asked. Tests give it a device of their own.
#pragma once

#include "engine/core/Subsystem.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

/// Something that can rumble.
class RumbleDevice {
public:
    virtual ~RumbleDevice() = default;
    /// Starts a rumble of `strength` (0..1) for `ms` milliseconds; false when it failed.
    virtual bool Play(float strength, uint32_t ms) = 0;
};

class Rumble : public Subsystem {
public:
    Rumble();
    ~Rumble() override;

    /// Whether there is a device to rumble (looked for once, in a windowed run).
    bool Available();
    /// A rumble of `strength` (clamped to 0..1) for `ms` milliseconds; false without a device.
    bool Play(float strength, uint32_t ms);
    /// Uses `device` from now on (none: no rumble), instead of looking for one.
    void SetDevice(std::unique_ptr<RumbleDevice> device);

private:
    void Probe();
    std::unique_ptr<RumbleDevice> device;
    bool probed = false;
    bool sdlOpened = false; ///< the haptic and controller subsystems were started here
};

} // namespace engine
