// Makes the plan of a level past the made ones from its number alone: the same number gives
// the same plan on every machine and in every run (its own generator, seeded from the number
// and mapped onto ranges by engine/core/RandomMap.h; never the run's seed). The levels grow
// harder with the number (more enemies, faster ones, more traps and trap pairs, bridges), up
// to a ceiling that keeps a level well under a minute; every fifth level is a breather.
#pragma once

#include "game/levels/LevelPlan.h"

namespace game {

class LevelGenerator {
public:
    /// The first level that is generated rather than made by hand.
    static constexpr int kFirstLevel = 4;

    /// The plan of `level` (kFirstLevel or more; a smaller number is planned as kFirstLevel).
    static LevelPlan Make(int level);

    /// Every fifth level (10, 15, 20, ...) is easier than the ones around it.
    static bool IsBreather(int level) { return level >= kFirstLevel && level % 5 == 0; }
};

} // namespace game
