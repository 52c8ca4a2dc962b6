/*
 * Gives the main camera this level's background colour on Start.
 */
#include "game/battle/LevelSky.h"

#include "engine/render/Camera.h"

namespace game {

void LevelSky::Start() {
    if (engine::Camera* cam = engine::Camera::main()) cam->backgroundColor = color;
}

} // namespace game
