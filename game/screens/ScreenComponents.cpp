#include "game/screens/ScreenComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/screens/BackKeyProxy.h"
#include "game/screens/BattleWindow.h"
#include "game/screens/GameOverWindow.h"
#include "game/screens/LoadingWindow.h"
#include "game/screens/MainWindow.h"
#include "game/screens/PauseWindow.h"
#include "game/screens/SettingWindow.h"

namespace game {

// Window classes have no content fields: their settings live in the template's WindowInfo
// and their controls are found by path when the window is created.
void RegisterScreenComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<LoadingWindow>("LoadingWindow");
    ComponentRegistry::Register<MainWindow>("MainWindow");
    ComponentRegistry::Register<BattleWindow>("BattleWindow");
    ComponentRegistry::Register<PauseWindow>("PauseWindow");
    ComponentRegistry::Register<SettingWindow>("SettingWindow");
    ComponentRegistry::Register<GameOverWindow>("GameOverWindow");
    ComponentRegistry::Register<BackKeyProxy>("BackKeyProxy");
}

} // namespace game
