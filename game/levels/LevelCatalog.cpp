#include "game/levels/LevelCatalog.h"

#include "game/levels/LevelGenerator.h"
#include "game/levels/SettingLook.h"

namespace game {

namespace {
// The made levels counted the same way as a plan's par: level 1 has 8 enemies and a drop
// ball; level 2 15 enemies, a rolling log, a hammer and a bridge; level 3 27 enemies, a drop
// ball, a rolling log, a hammer and a bridge. (The content check holds these to the content.)
constexpr int kMadePar[LevelCatalog::kMadeLevels] = {9, 18, 31};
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
