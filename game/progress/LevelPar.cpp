#include "game/progress/LevelPar.h"

#include <iterator>

namespace game {

int LevelPar::Of(int level) {
    constexpr int made = static_cast<int>(std::size(kMadeLevels));
    if (level < 1) level = 1;
    return kMadeLevels[(level <= made ? level : made) - 1];
}

} // namespace game
