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

#include <array>

namespace game {

namespace {
template <class... Window> struct WindowList {
    static void Register() { (engine::ComponentRegistry::Register<Window>(), ...); }
    static constexpr std::array<std::string_view, sizeof...(Window)> kNames = {Window::kWindowName...};
};

// Every window of the game, here and only here: a new window is one entry (and its template
// ui/Win_<Name>.json). Window classes have no content fields: their settings live in the
// template's WindowInfo and their controls are found by path when the window is created.
using GameWindows = WindowList<LoadingWindow, MainWindow, BattleWindow, GameOverWindow, PauseWindow, SettingWindow,
                               ShopWindow, SignWindow, TaskWindow, LevelListWindow>;
} // namespace

void RegisterScreenComponents() {
    GameWindows::Register();
    // Parts of the windows.
    engine::ComponentRegistry::Register<BackKeyProxy>();
    engine::ComponentRegistry::Register<ItemGrid>(ItemGrid::ReadFields);
}

std::span<const std::string_view> GameWindowNames() {
    return GameWindows::kNames;
}

} // namespace game
