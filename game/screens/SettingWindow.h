// The settings screen. Its content lies in its template; nothing in the game opens it yet.
#pragma once

#include "game/windows/BaseWindowWrapper.h"

namespace game {

class SettingWindow : public BaseWindowWrapper<SettingWindow> {
    GAME_WINDOW(SettingWindow)
};

} // namespace game
