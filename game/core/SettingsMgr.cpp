/*
 * Reads and writes each switch straight through the current context's key-value store and keeps no
 * copy, so a change shows at the next read.
 */
#include "game/core/SettingsMgr.h"

#include "engine/core/CoreContext.h"
#include "engine/platform/Rumble.h"
#include "engine/store/KeyValueStore.h"

namespace game {
namespace {
// The default of 1 makes a missing key read as on; a stored 2 would read as off.
bool ReadSwitch(std::string_view key) {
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

bool SettingsMgr::CanVibrate() const {
    return engine::CoreContext::Current().GetOrAdd<engine::Rumble>().Available();
}

// The switch is tested first, so an off switch never reaches the device. CanVibrate ignores the
// switch and reports the device alone.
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
