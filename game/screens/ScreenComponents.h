// Makes the game's window classes loadable from their templates; the one list of them.
#pragma once

#include <span>
#include <string_view>

namespace game {

/// Registers every window class of the game screens (called from RegisterGameComponents).
void RegisterScreenComponents();
/// The class name of every window RegisterScreenComponents registers ("MainWindow"); the
/// template of each is ui/Win_<name>.json.
std::span<const std::string_view> GameWindowNames();

} // namespace game
