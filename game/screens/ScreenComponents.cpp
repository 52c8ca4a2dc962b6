#include "game/screens/ScreenComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/screens/BackKeyProxy.h"
#include "game/screens/BattleWindow.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/ItemGrid.h"
#include "game/screens/LevelListWindow.h"
#include "game/screens/LoadingWindow.h"
#include "game/screens/MainWindow.h"
#include "game/screens/PauseWindow.h"
#include "game/screens/SettingWindow.h"
#include "game/screens/ShopWindow.h"
#include "game/screens/SignWindow.h"
#include "game/screens/TaskWindow.h"

namespace game {

// Every window of the game is registered here, and only here. Window classes have no
// content fields: their settings live in the template's WindowInfo and their controls are
// found by path when the window is created.
void RegisterScreenComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<LoadingWindow>();
    ComponentRegistry::Register<MainWindow>();
    ComponentRegistry::Register<BattleWindow>();
    ComponentRegistry::Register<PauseWindow>();
    ComponentRegistry::Register<SettingWindow>();
    ComponentRegistry::Register<GameOverWindow>();
    ComponentRegistry::Register<ShopWindow>();
    ComponentRegistry::Register<SignWindow>();
    ComponentRegistry::Register<TaskWindow>();
    ComponentRegistry::Register<LevelListWindow>();
    // Parts of the windows.
    ComponentRegistry::Register<BackKeyProxy>();
    ComponentRegistry::Register<ItemGrid>(ItemGrid::ReadFields);
}

} // namespace game
