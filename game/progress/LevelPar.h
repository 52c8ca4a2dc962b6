// The shots a level is meant to take: its par. A win within par earns three stars
// (LevelStars). The made levels have theirs written here, one figure each, from the
// targets they hold (enemies and trap switches) less what their traps sweep away.
#pragma once

namespace game {

class LevelPar {
public:
    /// Par of the made levels 1, 2 and 3, in shots.
    static constexpr int kMadeLevels[] = {10, 20, 32};

    /// The par of `level` (at least 1). Levels past the made ones take the last made
    /// level's par until they have their own.
    static int Of(int level);
};

} // namespace game
