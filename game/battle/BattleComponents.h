// Makes the battle's component types loadable from scene and prefab files.
#pragma once

namespace game {

/// Registers the battle's relays, lifting and camera components with the component registry.
void RegisterBattleComponents();

} // namespace game
