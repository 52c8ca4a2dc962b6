// The application states; each state has the window it opens on entry.
#pragma once

#include <cstdint>
#include <string>

namespace game {

enum class GameState : int32_t {
    None = 0,
    Loading = 1,
    Main = 2,
    Battle = 3,
    GameOver = 4,
};

/// The value's name ("Main"), or its decimal number for a value without a name.
inline std::string GameStateName(GameState s) {
    switch (s) {
    case GameState::None:
        return "None";
    case GameState::Loading:
        return "Loading";
    case GameState::Main:
        return "Main";
    case GameState::Battle:
        return "Battle";
    case GameState::GameOver:
        return "GameOver";
    }
    return std::to_string(static_cast<int32_t>(s));
}

} // namespace game
