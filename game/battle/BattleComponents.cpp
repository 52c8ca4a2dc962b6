#include "game/battle/BattleComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "game/battle/BalloonProxy.h"
#include "game/battle/CameraProxy.h"
#include "game/battle/ColliderProxy.h"
#include "game/battle/EnemyLook.h"
#include "game/battle/FlyProxy.h"
#include "game/battle/LevelLight.h"
#include "game/battle/LevelSky.h"
#include "game/battle/TriggerProxy.h"

namespace game {

namespace {
void ReadEnemyLook(EnemyLook& look, engine::FieldReader& r) {
    engine::Color c;
    if (r.Read("body", c)) look.body = c;
    if (r.Read("dark", c)) look.dark = c;
    if (r.Read("skin", c)) look.skin = c;
    if (r.Read("speedFactor", look.speedFactor) && look.speedFactor <= 0)
        r.Fail("field \"speedFactor\" must be above 0");
}

void ReadLevelSky(LevelSky& sky, engine::FieldReader& r) {
    r.Read("color", sky.color);
}

void ReadLevelLight(LevelLight& light, engine::FieldReader& r) {
    r.Read("rotation", light.rotation);
    r.Read("color", light.color);
    r.Read("intensity", light.intensity);
    r.Read("ambientColor", light.ambientColor);
}
} // namespace

void RegisterBattleComponents() {
    using engine::ComponentRegistry;
    // None has fields a level designer sets: managers add and wire them at run time,
    // except the camera's turn, which the content puts on the player's camera.
    ComponentRegistry::Register<CameraProxy>();
    ComponentRegistry::Register<TriggerProxy>();
    ComponentRegistry::Register<ColliderProxy>();
    ComponentRegistry::Register<FlyProxy>();
    ComponentRegistry::Register<BalloonProxy>();
    // How a level and its enemies look, set by the level's content.
    ComponentRegistry::Register<EnemyLook>(ReadEnemyLook);
    ComponentRegistry::Register<LevelSky>(ReadLevelSky);
    ComponentRegistry::Register<LevelLight>(ReadLevelLight);
}

} // namespace game
