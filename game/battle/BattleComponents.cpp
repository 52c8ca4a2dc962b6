#include "game/battle/BattleComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/battle/BalloonProxy.h"
#include "game/battle/CameraProxy.h"
#include "game/battle/ColliderProxy.h"
#include "game/battle/FlyProxy.h"
#include "game/battle/TriggerProxy.h"

namespace game {

void RegisterBattleComponents() {
    using engine::ComponentRegistry;
    // None has fields a level designer sets: managers add and wire them at run time,
    // except the camera's turn, which the content puts on the player's camera.
    ComponentRegistry::Register<CameraProxy>("CameraProxy");
    ComponentRegistry::Register<TriggerProxy>("TriggerProxy");
    ComponentRegistry::Register<ColliderProxy>("ColliderProxy");
    ComponentRegistry::Register<FlyProxy>("FlyProxy");
    ComponentRegistry::Register<BalloonProxy>("BalloonProxy");
}

} // namespace game
