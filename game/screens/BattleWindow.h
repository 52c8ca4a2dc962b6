// The battle screen. Its content lies in its template; the state Battle opens it, and no
// code path enters that state.
#pragma once

#include "game/windowkit/BaseWindowWrapper.h"

namespace game {

class BattleWindow : public BaseWindowWrapper<BattleWindow> {
    GAME_WINDOW(BattleWindow)
public:
    /// The level would be played on this screen.
    bool PausesPlay() const override { return false; }
};

} // namespace game
