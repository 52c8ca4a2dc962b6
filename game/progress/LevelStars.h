// Stars of won levels: one to three for a win, from the shots it took against the level's
// par, and the best stars of each level, kept under "LevelStars" followed by the level
// number (0 or absent: never won). A best is only ever raised.
#pragma once

#include "game/core/Singleton.h"
#include "game/core/StoreMirror.h"

#include <cstdint>
#include <string>

namespace game {

class LevelStars : public Singleton<LevelStars> {
public:
    static constexpr int kMaxStars = 3;

    /// Adds its sums to those put back after a refused group (StoreMirror).
    LevelStars();
    /// The sums as they are now (StoreMirror).
    static StoreMirror::Restore Snapshot();

    /// Stars for a win in `shots` against `par`: 3 within par, 2 within half as many
    /// again (rounded up), 1 for any other win.
    static int StarsFor(int shots, int par);
    /// The store key of a level's best stars: "LevelStars" + level.
    static std::string KeyOf(int level);

    /// Levels read at most by Init: a damaged counter must not make the start read for ever.
    static constexpr int kMostLevelsRead = 20000;

    /// Reads the stored bests of levels 1 to `upTo` once (the level counter: no level
    /// past it can have been reached).
    void Init(int upTo);
    void Clear() {}

    /// Best stars of `level`, 0 to 3 (a damaged value reads as the nearest of these).
    int Best(int level) const;
    /// Stores `stars` as the level's best when it beats the stored best; true if it did.
    /// Write it inside the reward's store group.
    bool Record(int level, int stars);
    /// Stars of all levels read or recorded so far.
    int Total() const { return total; }
    /// Highest level with a stored best (0 when none).
    int HighestStarred() const { return highest; }

private:
    int total = 0;
    int highest = 0;
};

} // namespace game
