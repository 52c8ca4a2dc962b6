// The pause screen. Its content lies in its template; nothing in the game opens it yet.
#pragma once

#include "game/windows/BaseWindowWrapper.h"

namespace game {

class PauseWindow : public BaseWindowWrapper<PauseWindow> {
    GAME_WINDOW(PauseWindow)
};

} // namespace game
