/*
 * Reads and writes the settings straight through the current context's store and keeps no copy in
 * memory, so the next read sees a change. The three switches share one integer form through
 * ReadSwitch and WriteSwitch. A language code is checked against the supported list both when it
 * is stored and when it is read.
 */
#include "game/core/SettingsMgr.h"

#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"
#include "engine/platform/Rumble.h"
#include "engine/platform/SystemLocale.h"
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <cctype>

namespace game {
namespace {
bool ReadSwitch(std::string_view key) {
    // The default of 1 makes a missing key read as on; a stored 2 or -1 reads as off.
    return engine::CoreContext::Current().Store().GetInt(key, 1) == 1;
}
void WriteSwitch(std::string_view key, bool on) {
    engine::CoreContext::Current().Store().SetInt(key, on ? 1 : 0);
}
} // namespace

bool SettingsMgr::OpenMusic() const {
    return ReadSwitch(MUSIC_KEY);
}
void SettingsMgr::SetOpenMusic(bool on) {
    WriteSwitch(MUSIC_KEY, on);
}
bool SettingsMgr::OpenSound() const {
    return ReadSwitch(SOUND_KEY);
}
void SettingsMgr::SetOpenSound(bool on) {
    WriteSwitch(SOUND_KEY, on);
}

namespace {
bool Supported(std::string_view code) {
    return std::find(SettingsMgr::kLanguages.begin(), SettingsMgr::kLanguages.end(), code) !=
           SettingsMgr::kLanguages.end();
}
} // namespace

std::string SettingsMgr::Language() const {
    engine::KeyValueStore& store = engine::CoreContext::Current().Store();
    if (store.HasKey(LANGUAGE_KEY)) {
        const std::string stored = store.GetString(LANGUAGE_KEY, "");
        // Checked again on reading, because the store can hold a code that SetLanguage would
        // refuse. The bad value is not erased, so the warning comes with each call.
        if (Supported(stored)) return stored;
        engine::Log::Warning("The stored interface language \"" + stored +
                             "\" is not one the game has texts for; the device's language is used");
    }
    return LanguageOfLocale(engine::SystemLocale::Current());
}

bool SettingsMgr::SetLanguage(std::string_view code) {
    if (!Supported(code)) return false;
    engine::CoreContext::Current().Store().SetString(LANGUAGE_KEY, std::string(code));
    return true;
}

// A locale is a language code, then a region after "_" or "-", then details after "." or "@".
std::string SettingsMgr::LanguageOfLocale(std::string_view locale) {
    std::string language;
    for (char c : locale) {
        // Stops at the first non-letter: "EN-us" gives "en", while "C" gives "c" and ends at the
        // default. The casts matter because these functions are undefined for negative char
        // values.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return Supported(language) ? language : std::string(kLanguages.front());
}

bool SettingsMgr::CanVibrate() const {
    return engine::CoreContext::Current().GetOrAdd<engine::Rumble>().Available();
}

bool SettingsMgr::Vibrate(float strength, uint32_t ms) const {
    if (!OpenVirate()) return false;
    return engine::CoreContext::Current().GetOrAdd<engine::Rumble>().Play(strength, ms);
}

bool SettingsMgr::OpenVirate() const {
    return ReadSwitch(VIRATE_KEY);
}
void SettingsMgr::SetOpenVirate(bool on) {
    WriteSwitch(VIRATE_KEY, on);
}

} // namespace game
