// Makes the game's component types loadable from scene and prefab files.
#pragma once

namespace game {

/// Registers every game component type with the engine's component registry. Call it
/// once the engine exists and before the start scene loads.
void RegisterGameComponents();

} // namespace game
