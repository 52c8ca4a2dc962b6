// Every level by its number: levels 1 to 3 are made by hand (their scenes and environments
// are content), every later one is generated from its number. What the rest of the game asks
// of a level whichever kind it is lives here: its par, its scene, whether it is made.
#pragma once

#include <string>

namespace game {

class LevelCatalog {
public:
    /// The highest made level.
    static constexpr int kMadeLevels = 3;

    /// Whether `level` is one of the made levels (1 to kMadeLevels).
    static bool IsMade(int level) { return level >= 1 && level <= kMadeLevels; }

    /// Shots for a level played well (levels below 1 count as level 1): set by hand for a made
    /// level, one per enemy, trap switch and bridge for a generated one. Stars are given against it.
    static int Par(int level);

    /// The scene a level plays in: a made level's own ("Level2"), or for a generated one the
    /// scene of the made level of its setting, which holds that setting's sun.
    static std::string SceneName(int level);

    /// A level's description in text: a generated level's plan, line by line; for a made level,
    /// where its content lives and its par.
    static std::string Describe(int level);
};

} // namespace game
