// The shots a level is meant to take: its par. A win within par earns three stars
// (LevelStars). The level catalogue holds every level's par: the made levels' figures, set by
// hand from the targets they hold (enemies and trap switches) less what their traps sweep
// away, and a generated level's from its plan.
#pragma once

namespace game {

class LevelPar {
public:
    /// The par of `level` (at least 1): 10, 20 and 32 for the made levels 1 to 3.
    static int Of(int level);
};

} // namespace game
