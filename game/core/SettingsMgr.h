// The persisted on/off switches: music, sound effects and vibration. They live only in the
// store: a missing key reads as on, and only a stored 1 reads as on. Vibration rumbles the
// device through the engine when the switch is on and the device has something to rumble.
#pragma once

#include "game/core/SaveKeys.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <string_view>

namespace game {

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr std::string_view MUSIC_KEY = SaveKeys::MUSIC_KEY;
    static constexpr std::string_view VIRATE_KEY = SaveKeys::VIRATE_KEY;
    static constexpr std::string_view SOUND_KEY = SaveKeys::SOUND_KEY;
    /// Rumbles of a shot that lifts an enemy and of a lost level.
    static constexpr float HIT_STRENGTH = 0.35f;
    static constexpr uint32_t HIT_MS = 40;
    static constexpr float LOSS_STRENGTH = 0.8f;
    static constexpr uint32_t LOSS_MS = 300;

    bool OpenMusic() const;
    void SetOpenMusic(bool on);
    bool OpenVirate() const;
    void SetOpenVirate(bool on);
    bool OpenSound() const;
    void SetOpenSound(bool on);

    /// Whether the device has something to rumble.
    bool CanVibrate() const;
    /// A rumble of `strength` (0..1) for `ms` milliseconds when the vibration switch is on
    /// and the device can; false when nothing rumbled.
    bool Vibrate(float strength, uint32_t ms) const;

    void Init() {}
    void Clear() {}

private:
    friend class Singleton<SettingsMgr>;
    SettingsMgr() = default;
};

} // namespace game
