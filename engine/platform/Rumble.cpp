/*
 * Finds one device that can vibrate and plays rumbles on it. The first Available or Play call runs
 * Probe, which tries haptic devices before controllers and keeps the first that supports rumble.
 * Each wrapper owns its SDL handle and closes it when destroyed.
 */
#include "engine/platform/Rumble.h"

#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <SDL.h>
#include <algorithm>

namespace engine {
namespace {

// A haptic device (a phone's vibration motor, a force-feedback pad) with rumble support.
class HapticRumble : public RumbleDevice {
public:
    explicit HapticRumble(SDL_Haptic* h) : haptic(h) {}
    ~HapticRumble() override { SDL_HapticClose(haptic); }
    bool Play(float strength, uint32_t ms) override { return SDL_HapticRumblePlay(haptic, strength, ms) == 0; }

private:
    SDL_Haptic* haptic;
};

// A game controller's rumble motors, both driven alike.
class ControllerRumble : public RumbleDevice {
public:
    explicit ControllerRumble(SDL_GameController* c) : controller(c) {}
    ~ControllerRumble() override { SDL_GameControllerClose(controller); }
    bool Play(float strength, uint32_t ms) override {
        // Maps 0..1 onto 0..65535, so 0.5 gives 32767. A strength outside that range would not fit
        // the type; Rumble::Play clamps it beforehand.
        const auto level = static_cast<Uint16>(strength * 0xFFFF);
        return SDL_GameControllerRumble(controller, level, level, ms) == 0;
    }

private:
    SDL_GameController* controller;
};

std::unique_ptr<RumbleDevice> OpenHaptic() {
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // SDL needs the rumble set up before it can be played. A device that fails here has no
        // wrapper yet, so it is closed by hand.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0)
            return std::make_unique<HapticRumble>(h);
        SDL_HapticClose(h);
    }
    return nullptr;
}

std::unique_ptr<RumbleDevice> OpenController() {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_IsGameController(i) != SDL_TRUE) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (!c) continue;
        if (SDL_GameControllerHasRumble(c) == SDL_TRUE) return std::make_unique<ControllerRumble>(c);
        SDL_GameControllerClose(c);
    }
    return nullptr;
}

constexpr Uint32 kSubsystems = SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER;

} // namespace

Rumble::Rumble() = default;

Rumble::~Rumble() {
    // The device closes its handle while the subsystems are still running.
    device.reset();
    if (sdlOpened) SDL_QuitSubSystem(kSubsystems);
}

void Rumble::Probe() {
    // Set before anything can fail, so an unsuccessful search is not repeated on each call.
    probed = true;
    if (CoreContext::Current().options.headless) return;
    if (SDL_InitSubSystem(kSubsystems) != 0) {
        Log::Info(std::string("Rumble: no haptic or controller support: ") + SDL_GetError());
        return;
    }
    sdlOpened = true;
    device = OpenHaptic();
    if (!device) device = OpenController();
    Log::Info(device ? "Rumble: a device to vibrate was found" : "Rumble: no device to vibrate");
}

bool Rumble::Available() {
    if (!probed) Probe();
    return device != nullptr;
}

bool Rumble::Play(float strength, uint32_t ms) {
    if (!Available()) return false;
    return device->Play(std::clamp(strength, 0.0f, 1.0f), ms);
}

void Rumble::SetDevice(std::unique_ptr<RumbleDevice> given) {
    // Counts as a finished search, so Probe will not replace the given device, even when it is
    // null.
    probed = true;
    device = std::move(given);
}

} // namespace engine
