// The persisted settings: the music, sound effects and vibration switches and the interface
// language. They live only in the store: a missing switch reads as on, and only a stored 1
// reads as on; a missing language is the device's own when the game has its texts, else
// English. Vibration rumbles the device through the engine when the switch is on and the
// device has something to rumble.
#pragma once

#include "game/core/SaveKeys.h"
#include "game/core/Singleton.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr std::string_view MUSIC_KEY = SaveKeys::MUSIC_KEY;
    static constexpr std::string_view VIRATE_KEY = SaveKeys::VIRATE_KEY;
    static constexpr std::string_view SOUND_KEY = SaveKeys::SOUND_KEY;
    static constexpr std::string_view LANGUAGE_KEY = SaveKeys::LANGUAGE_KEY;
    /// The interface languages the game has texts for, by code; the first is the default.
    static constexpr std::array<std::string_view, 2> kLanguages = {"en", "zh"};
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

    /// The interface language: the stored one when it is one of kLanguages (another stored
    /// value is reported and ignored), else the device's (LanguageOfLocale).
    std::string Language() const;
    /// Stores the interface language; false (nothing stored) for a code not in kLanguages.
    bool SetLanguage(std::string_view code);
    /// The language of kLanguages a device locale asks for ("zh_CN.UTF-8" and "zh-TW" give
    /// "zh"); the default for a locale the game has no texts for, or none.
    static std::string LanguageOfLocale(std::string_view locale);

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
