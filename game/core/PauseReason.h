// Why the game stands still. Reasons compose: game time runs only while none is held, so
// ending one (a window closing, the app shown again) never resumes a level that another
// still holds (a level that is over, an app that is hidden, a level not yet started).
#pragma once

#include <cstdint>

namespace game {

enum class PauseReason : uint32_t {
    WaitingForStart = 1u << 0, ///< a level is set up and waits for the player's first press on it
    WindowOpen = 1u << 1,      ///< a window is open over the level (shop, sign-in, settings, pause...)
    PauseWindow = 1u << 2,     ///< the player paused the level
    FocusLost = 1u << 3,       ///< the game's window lost the input focus or was minimised
    GameOver = 1u << 4,        ///< the level is over: held until the next level is set up
    AppHidden = 1u << 5,       ///< the platform hid the app (the social layer's hidden-app callback)
};

} // namespace game
