// Whether every unlock condition of the shop and task tables can be met in play, worked out
// from the most each level can give: a best score needs one level to score it, gold and
// grades pile up over wins (a level can be won again from the level list), days signed stop
// at the sign-in table's last day, and nothing counts revivals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// What one level can give at most.
struct LevelMost {
    int level = 0;
    int32_t score = 0; ///< the most one play of it scores
    int32_t gold = 0;  ///< the most gold one win of it pays
    int32_t exp = 0;   ///< the experience one win of it gives
};

class UnlockReach {
public:
    /// The most a level of `seconds` (its length in game time) with `enemies` enemies can
    /// give: a shot each `shotSeconds`, every one hanging a balloon on the highest combo,
    /// every enemy knocked out, three stars and the win's gold and experience.
    static LevelMost MostOf(int level, float seconds, float shotSeconds, int enemies);

    /// One line for each condition of the loaded shop and task tables that none of `levels`
    /// can meet, e.g. "task 4: a best score of 2000, but a level gives at most 1275"; empty
    /// when every unlock can be reached.
    static std::vector<std::string> Unreachable(const std::vector<LevelMost>& levels);

private:
    static std::string TaskProblem(int32_t taskId, const std::vector<LevelMost>& levels);
};

} // namespace game
