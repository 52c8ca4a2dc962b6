#include "game/startup/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/battle/BattleComponents.h"
#include "game/core/CoDelegator.h"
#include "game/core/SoundMgr.h"
#include "game/screens/ScreenComponents.h"
#include "game/startup/Launch.h"
#include "game/tables/GameText.h"
#include "game/tables/ItemLookTable.h"
#include "game/windowkit/WindowComponents.h"

namespace game {

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    // Application core.
    ComponentRegistry::Register<Launch>();
    ComponentRegistry::Register<CoDelegator>();
    ComponentRegistry::Register<SoundMgr>();
    // Each game subsystem adds its component types below.
    RegisterWindowComponents();
    RegisterScreenComponents();
    RegisterBattleComponents();
    // Content documents of the progression.
    ItemLookTable::RegisterKind();
    GameText::RegisterKind();
}

} // namespace game
