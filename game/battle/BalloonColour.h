// One balloon colour: the code a bullet's material carries in its name (characters 9 to
// 11, "BallMat_Red") and the balloon template its hits leave. kBalloonColours is the one
// table of them; the bullet manager and the content checker both read it.
#pragma once

#include <array>
#include <string_view>

namespace game {

struct BalloonColour {
    std::string_view code;    ///< "Red"
    std::string_view balloon; ///< the template under Prefab/Balloon/, "Balloon3"
};

/// Every colour a hit can leave a balloon of: a new colour is one row (and its template).
inline constexpr std::array<BalloonColour, 3> kBalloonColours = {{
    {"Red", "Balloon3"},
    {"Blu", "Balloon1"},
    {"Yel", "Balloon2"},
}};

} // namespace game
