// The main screen: the level is played while it is open. Opening it starts the level.
#pragma once

#include "game/windows/BaseWindowWrapper.h"

namespace game {

class MainWindow : public BaseWindowWrapper<MainWindow> {
    GAME_WINDOW(MainWindow)
protected:
    /// Broadcasts OnGameStart, whose listeners set the level up before the window shows.
    void OnPreOpen() override;
};

} // namespace game
