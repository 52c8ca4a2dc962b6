/*
 * Passes the question of a level's par to the level catalogue.
 */
#include "game/progress/LevelPar.h"

#include "game/levels/LevelCatalog.h"

namespace game {

int LevelPar::Of(int level) { return LevelCatalog::Par(level); }

} // namespace game
