// The environment of a generated level as a content document (the node tree a made level's
// "Enviroment N" file holds): move points with their trigger volumes, the ground cut by the
// chasms, the path, the finish gate and the level-up confetti, the enemies, the trap groups
// and bridges, the walls that stop stray bullets, and the setting's scenery in its colouring.
// Built in memory from the plan at the level's start; nothing is written to a file.
#pragma once

#include "game/levels/LevelPlan.h"

#include <nlohmann/json.hpp>

namespace game {

class LevelContent {
public:
    /// The environment document of `plan`, rooted at "Enviroment <level>".
    static nlohmann::json Environment(const LevelPlan& plan);
    /// The template of a trap group ("Prefab/Traps/DropBall").
    static const char* TrapTemplate(const TrapSpot& trap);
};

} // namespace game
