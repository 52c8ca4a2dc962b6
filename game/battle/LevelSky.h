// The sky of a level: content puts it on a level's environment, and when the level starts
// the main camera clears to its colour (which is also the colour of the distance's haze).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace game {

class LevelSky : public engine::Behaviour {
    ENGINE_COMPONENT(LevelSky)
public:
    LevelSky() = default;

    engine::Color color{0.56f, 0.84f, 1, 1};

    /// The player's camera exists by now: the level's set-up clones it right after the environment.
    void Start() override;
};

} // namespace game
