// The current level (1 to Max_LEVEL, wrapping) and a never-wrapping level counter,
// both kept in the save store, and the loading of the current level's scene.
#pragma once

#include "game/core/Singleton.h"
#include "game/core/StoreMirror.h"

#include <string>

namespace game {

class LevelMgr : public Singleton<LevelMgr> {
public:
    /// Adds its values to those put back after a refused group (StoreMirror).
    LevelMgr();
    static constexpr int Max_LEVEL = 3;
    /// Store key of the level counter.
    static constexpr const char* LOG_LEVEL = "LogLevel";
    /// Store key of the current level.
    static constexpr const char* LEVEL = "level";

    /// The level this session plays: the stored level as last read or set, or 1 while that
    /// value lies outside 1..Max_LEVEL (a damaged store), the level whose scene is then loaded.
    /// The environment, analytics, HUD and level lines all take this value.
    /// A level played again from the level list is this value while it is played.
    int Level() const { return m_replay > 0 ? m_replay : EffectiveLevel(m_level); }
    /// The stored level (the highest reached), whatever is played.
    int StoredLevel() const { return EffectiveLevel(m_level); }
    /// Whether the level played is an earlier one played again.
    bool Replaying() const { return m_replay > 0; }
    /// Plays `level` again: loads its scene while the stored level stays as it is. The
    /// stored level itself (or a level outside 1..StoredLevel) plays the stored level.
    void Replay(int level);
    /// Stores the level; a value above Max_LEVEL becomes 1 (values below 1 are kept as they are).
    void SetLevel(int value);
    int LogLevel() const { return m_log_Level; }
    void SetLogLevel(int value);

    /// Creates both keys with 1 when missing, reads them and loads the stored level's scene.
    void Init();
    void Clear() {}
    /// Switches to None and loads the scene of the stored level; the state becomes Main when it is in.
    void LoadLevel();
    /// The level after the one played (3 is followed by 1) and counter plus one. After a
    /// damaged stored level this writes 2: the session played level 1. After a level played
    /// again, the next one is played again too until the stored level is reached; the stored
    /// level is never lowered by it.
    void LevelUp();

    /// Level and counter as they are now (StoreMirror).
    static StoreMirror::Restore Snapshot();

    /// `stored` when it names a level (1..Max_LEVEL), otherwise 1.
    static int EffectiveLevel(int stored);

    /// "Level" followed by the stored level number. A stored number outside 1..Max_LEVEL (a damaged
    /// store) gives "Level1" with an error line; the stored value is left for SetLevel to correct.
    static std::string SceneNameOfStoredLevel();
    /// The scene of the level played: the stored level's, or the one played again.
    std::string SceneNameOfPlayedLevel() const;
    /// "Level" followed by the level number.
    static std::string SceneNameOf(int level);

private:
    int m_level = 0;
    int m_log_Level = 0;
    int m_replay = 0; // 0: the stored level is played
};

} // namespace game
