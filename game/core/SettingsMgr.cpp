#include "game/core/SettingsMgr.h"

#include "engine/core/Runtime.h"
#include "engine/store/KeyValueStore.h"

namespace game {
namespace {
bool ReadSwitch(std::string_view key) {
    return engine::Runtime::Current().Store().GetInt(key, 1) == 1;
}
void WriteSwitch(std::string_view key, bool on) {
    engine::Runtime::Current().Store().SetInt(key, on ? 1 : 0);
}
} // namespace

bool SettingsMgr::OpenMusic() const {
    return ReadSwitch(MUSIC_KEY);
}
void SettingsMgr::SetOpenMusic(bool on) {
    WriteSwitch(MUSIC_KEY, on);
}
bool SettingsMgr::OpenVirate() const {
    return ReadSwitch(VIRATE_KEY);
}
void SettingsMgr::SetOpenVirate(bool on) {
    WriteSwitch(VIRATE_KEY, on);
}

} // namespace game
