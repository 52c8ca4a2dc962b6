// Makes the game's window classes loadable from their templates.
#pragma once

namespace game {

/// Registers every window class of the game screens (called from RegisterGameComponents).
void RegisterScreenComponents();

} // namespace game
