#include "game/levels/LevelCatalog.h"

#include "game/levels/LevelGenerator.h"
#include "game/levels/SettingLook.h"

namespace game {

namespace {
// The made levels' pars, set by hand from the targets they hold (enemies and trap switches)
// less what their traps sweep away.
constexpr int kMadePar[LevelCatalog::kMadeLevels] = {10, 20, 32};
} // namespace

int LevelCatalog::Par(int level) {
    if (level < 1) level = 1;
    if (IsMade(level)) return kMadePar[level - 1];
    return LevelGenerator::Make(level).par;
}

std::string LevelCatalog::SceneName(int level) {
    if (level < 1) level = 1;
    if (IsMade(level)) return "Level" + std::to_string(level);
    return "Level" + std::to_string(SettingLook::Of(LevelGenerator::Make(level).setting).madeLevel);
}

std::string LevelCatalog::Describe(int level) {
    if (level < 1) level = 1;
    if (!IsMade(level)) return LevelGenerator::Make(level).Describe();
    const std::string n = std::to_string(level);
    return "level " + n + ": made by hand (Scenes/Level" + n + ", Prefab/Enviroment/Enviroment " + n + "); par " +
           std::to_string(Par(level)) + " shots\n";
}

} // namespace game
