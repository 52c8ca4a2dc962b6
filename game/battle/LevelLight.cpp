#include "game/battle/LevelLight.h"

#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

namespace game {

void LevelLight::Start() {
    // The light the renderer draws with: the first one active and enabled.
    engine::Light* sun = nullptr;
    for (engine::Light* light : engine::FindObjectsOfType<engine::Light>())
        if (light->IsActiveAndEnabled()) {
            sun = light;
            break;
        }
    if (!sun) return; // the renderer's default sun lights the level
    sun->transform()->SetLocalEulerAngles(rotation);
    sun->color = color;
    sun->intensity = intensity;
    sun->ambientColor = ambientColor;
}

} // namespace game
