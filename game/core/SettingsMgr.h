// The two persisted on/off switches, music and vibration. They live only in the store:
// a missing key reads as on, and only a stored 1 reads as on.
#pragma once

#include "game/core/SaveKeys.h"
#include "game/core/Singleton.h"

#include <string_view>

namespace game {

class SettingsMgr : public Singleton<SettingsMgr> {
public:
    static constexpr std::string_view MUSIC_KEY = SaveKeys::MUSIC_KEY;
    static constexpr std::string_view VIRATE_KEY = SaveKeys::VIRATE_KEY;

    bool OpenMusic() const;
    void SetOpenMusic(bool on);
    bool OpenVirate() const;
    void SetOpenVirate(bool on);

    void Init() {}
    void Clear() {}

private:
    friend class Singleton<SettingsMgr>;
    SettingsMgr() = default;
};

} // namespace game
