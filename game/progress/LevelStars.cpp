/*
 * Rates wins and keeps each level's best in the store, with the sum and the highest starred level
 * held in memory. Init rebuilds both from the store, and Record then adjusts them without reading
 * all levels again.
 */
#include "game/progress/LevelStars.h"

#include "game/core/LocalSave.h"
#include "game/core/SaveKeys.h"

#include <algorithm>

namespace game {

LevelStars::LevelStars() { StoreMirror::Add(&LevelStars::Snapshot); }

StoreMirror::Restore LevelStars::Snapshot() {
    if (!HasInstance()) return {};
    return [total = Instance().total, highest = Instance().highest] {
        if (!HasInstance()) return;
        Instance().total = total;
        Instance().highest = highest;
    };
}

int LevelStars::StarsFor(int shots, int par) {
    par = std::max(1, par);
    if (shots <= par) return 3;
    // Adding one before halving rounds up: par 5 allows 8 shots for two stars, and the ninth drops
    // to one.
    if (shots <= par + (par + 1) / 2) return 2;
    return 1;
}

std::string LevelStars::KeyOf(int level) {
    return SaveKeys::WithId(SaveKeys::LEVEL_STARS, level);
}

void LevelStars::Init(int upTo) {
    total = 0;
    highest = 0;
    upTo = std::min(upTo, kMostLevelsRead);
    for (int level = 1; level <= upTo; ++level) {
        const int best = Best(level);
        total += best;
        if (best > 0) highest = level;
    }
}

int LevelStars::Best(int level) const {
    return std::clamp(LocalSave::GetInt(KeyOf(level), 0), 0, kMaxStars);
}

bool LevelStars::Record(int level, int stars) {
    stars = std::clamp(stars, 0, kMaxStars);
    const int before = Best(level);
    if (stars <= before) return false;
    LocalSave::SetInt(KeyOf(level), stars);
    // Adds only the gain, so going from one star to three raises the total by 2.
    total += stars - before;
    highest = std::max(highest, level);
    return true;
}

} // namespace game
