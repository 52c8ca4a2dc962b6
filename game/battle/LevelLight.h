// The sun of a level that brings its own: content puts it on a generated level's environment
// when its colouring lights the setting differently, and when the level starts the scene's
// sun (the first light) takes its direction, colour, strength and ambient light.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/MathTypes.h"

namespace game {

class LevelLight : public engine::Behaviour {
    ENGINE_COMPONENT(LevelLight)
public:
    LevelLight() = default;

    /// Euler angles (degrees) of the sun's object: it shines along its forward axis.
    engine::Vector3 rotation{50, 20, 0};
    engine::Color color{1, 0.97f, 0.9f, 1};
    float intensity = 0.75f;
    engine::Color ambientColor{0.44f, 0.47f, 0.54f, 1};

    /// The level scene's sun is loaded by then: the level is set up after its scene.
    void Start() override;
};

} // namespace game
