#include "game/startup/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/battle/BattleComponents.h"
#include "game/core/CoDelegator.h"
#include "game/startup/Launch.h"
#include "game/core/SoundMgr.h"
#include "game/screens/ItemGrid.h"
#include "game/screens/LevelListWindow.h"
#include "game/screens/ScreenComponents.h"
#include "game/screens/ShopWindow.h"
#include "game/screens/SignWindow.h"
#include "game/screens/TaskWindow.h"
#include "game/tables/GameText.h"
#include "game/tables/ItemLookTable.h"
#include "game/windows/WindowComponents.h"

namespace game {

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    // Application core.
    ComponentRegistry::Register<Launch>("Launch");
    ComponentRegistry::Register<CoDelegator>("CoDelegator");
    ComponentRegistry::Register<SoundMgr>("SoundMgr");
    // Each game subsystem adds its component types below.
    RegisterWindowComponents();
    RegisterScreenComponents();
    RegisterBattleComponents();
    // Progression screens.
    ComponentRegistry::Register<ShopWindow>("ShopWindow");
    ComponentRegistry::Register<SignWindow>("SignWindow");
    ComponentRegistry::Register<TaskWindow>("TaskWindow");
    ComponentRegistry::Register<LevelListWindow>("LevelListWindow");
    ComponentRegistry::Register<ItemGrid>("ItemGrid", ItemGrid::ReadFields);
    // Content documents of the progression.
    ItemLookTable::RegisterKind();
    GameText::RegisterKind();
}

} // namespace game
