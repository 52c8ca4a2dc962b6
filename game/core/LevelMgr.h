// The stored level (the furthest reached; it counts on past the made levels: 1, 2, 3, 4, ...)
// and the level this session plays (the stored one, or an earlier one played again, or the
// one a run starts at), a never-wrapping level counter, and the loading of the played
// level's scene.
#pragma once

#include "game/core/Singleton.h"
#include "game/core/StoreMirror.h"

#include <string>

namespace game {

class LevelMgr : public Singleton<LevelMgr> {
public:
    /// Adds its values to those put back after a refused group (StoreMirror).
    LevelMgr();
    /// The highest made level (scenes "Level1" to "Level3"); the levels after it are generated.
    static constexpr int Max_LEVEL = 3;
    /// Store key of the level counter.
    static constexpr const char* LOG_LEVEL = "LogLevel";
    /// Store key of the current level: the furthest level reached.
    static constexpr const char* LEVEL = "level";

    /// The level this session plays: the stored level as last read or set, or 1 while that
    /// value is below 1 (a damaged store), the level whose scene is then loaded; or a level
    /// played again (the level list, --level) while it is played. The environment, analytics,
    /// HUD and level lines all take this value.
    int Level() const { return m_replay > 0 ? m_replay : EffectiveLevel(m_level); }
    /// The stored level (the highest reached), whatever is played.
    int StoredLevel() const { return EffectiveLevel(m_level); }
    /// Whether the level played is another than the stored one.
    bool Replaying() const { return m_replay > 0; }
    /// Plays `level` again: loads its scene while the stored level stays as it is. The
    /// stored level itself (or a level outside 1..StoredLevel) plays the stored level.
    void Replay(int level);
    /// Plays `level` (1 or more) from the next load on without storing it: the level a run
    /// starts at (--level), before or past the stored one. The stored level is left as it is.
    void PlayLevel(int level);
    /// The level Init starts at instead of the stored one (0: the stored one).
    void SetStartLevel(int level) { startLevel = level; }
    /// Stores the level and plays it (values below 1 are stored as they are).
    void SetLevel(int value);
    int LogLevel() const { return m_log_Level; }
    void SetLogLevel(int value);

    /// Creates both keys with 1 when missing, reads them and loads the played level's scene.
    void Init();
    void Clear() {}
    /// Switches to None and loads the scene of the played level; the state becomes Main when it is in.
    void LoadLevel();
    /// Goes on to the level after the one played and counts one more on the counter. The
    /// stored level becomes that level unless a further one is stored already: after a level
    /// played again, the next one is played again too until the stored level is reached, and
    /// the stored level is never lowered. After a damaged stored level this writes 2.
    void LevelUp();

    /// Level and counter as they are now (StoreMirror).
    static StoreMirror::Restore Snapshot();

    /// `stored` when it names a level (1 or more), otherwise 1.
    static int EffectiveLevel(int stored);

    /// The scene of the stored level. A stored number below 1 (a damaged store) gives
    /// "Level1" with an error line; the stored value is left for LevelUp to correct.
    static std::string SceneNameOfStoredLevel();
    /// The scene of the level played: the stored level's, or the one played again.
    std::string SceneNameOfPlayedLevel() const;
    /// A made level's own scene ("Level2"), or for a generated one the scene of its setting.
    static std::string SceneNameOf(int level);

private:
    int m_level = 0;
    int m_log_Level = 0;
    int m_replay = 0; // 0: the stored level is played
    int startLevel = 0;
};

} // namespace game
