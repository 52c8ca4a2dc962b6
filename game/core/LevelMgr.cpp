/*
 * Tracks the stored level, the level actually played and a counter, and turns the played level
 * into a scene load. Changes to stored values run as LocalSave transactions, with Snapshot
 * supplying the in-memory values to put back. A nonzero m_replay overrides the stored level
 * without being written to the store.
 */
#include "game/core/LevelMgr.h"

#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameStateMgr.h"
#include "game/core/LoadSceneMgr.h"
#include "game/core/LocalSave.h"
#include "game/core/StoreMirror.h"
#include "game/levels/LevelCatalog.h"

#include <algorithm>
#include <limits>

namespace game {

LevelMgr::LevelMgr() { StoreMirror::Add(&LevelMgr::Snapshot); }
namespace {
engine::KeyValueStore& Store() {
    return engine::CoreContext::Current().Store();
}

// A damaged value at the int limit stays there instead of overflowing.
int Next(int value) { return value < std::numeric_limits<int>::max() ? value + 1 : value; }
} // namespace

void LevelMgr::SetLevel(int value) {
    LocalSave::Transaction("change the level", [&] {
        m_level = value;
        Store().SetInt(LEVEL, value);
    });
}

void LevelMgr::SetLogLevel(int value) {
    LocalSave::Transaction("change the level counter", [&] {
        m_log_Level = value;
        Store().SetInt(LOG_LEVEL, value);
    });
}

StoreMirror::Restore LevelMgr::Snapshot() {
    if (!HasInstance()) return {};
    // The values are captured by copy, and the instance is looked up again on restore because it
    // may be gone by then.
    return [level = Instance().m_level, counter = Instance().m_log_Level] {
        if (!HasInstance()) return;
        Instance().m_level = level;
        Instance().m_log_Level = counter;
    };
}

void LevelMgr::Init() {
    // Only when one is missing: a group that writes nothing would still need a writable file.
    if (!Store().HasKey(LOG_LEVEL) || !Store().HasKey(LEVEL)) LocalSave::Transaction("create the level keys", [] {
        if (!Store().HasKey(LOG_LEVEL)) Store().SetInt(LOG_LEVEL, 1);
        if (!Store().HasKey(LEVEL)) Store().SetInt(LEVEL, 1);
    });
    // The values must be read before PlayLevel below, which compares its argument with m_level.
    m_log_Level = Store().GetInt(LOG_LEVEL, 1);
    m_level = Store().GetInt(LEVEL, 0);
    m_replay = 0;
    if (startLevel >= 1) PlayLevel(startLevel);
    LoadLevel();
}

void LevelMgr::LoadLevel() {
    GameStateMgr::Instance().SwitchState(GameState::None);
    LoadSceneMgr::Instance().LoadScene(SceneNameOfPlayedLevel(), GameState::Main, false);
}

void LevelMgr::Replay(int level) {
    // With 5 stored, Replay(3) plays 3, while Replay(5) or Replay(9) falls back to the stored
    // level.
    m_replay = level >= 1 && level < StoredLevel() ? level : 0;
    LoadSceneMgr::Instance().LoadScene(SceneNameOfPlayedLevel(), GameState::Main, false);
}

// Unlike Replay, this accepts a level beyond the stored one; it loads nothing itself.
void LevelMgr::PlayLevel(int level) { m_replay = level >= 1 && level != m_level ? level : 0; }

void LevelMgr::LevelUp() {
    const int next = Next(Level());
    // Together: a kill between them would leave the level raised and the counter not.
    // Refused, both stay in memory as stored: the same level is played again.
    const bool kept = LocalSave::Transaction("raise the level", [&] {
        // With 5 stored and 3 played, next is 4 and the stored level stays. With 2 stored and 7
        // played, next is 8 and is stored.
        if (next > StoredLevel() || m_level < 1) SetLevel(next);
        SetLogLevel(Next(m_log_Level));
    });
    // StoredLevel already includes the raise made above. Replaying 3 with 5 stored gives 4, then
    // 5, which is no longer below the stored level, so m_replay becomes 0 and normal play resumes.
    if (kept) m_replay = next < StoredLevel() ? next : 0;
}

int LevelMgr::EffectiveLevel(int stored) { return std::max(stored, 1); }

std::string LevelMgr::SceneNameOfStoredLevel() {
    // Reads the store directly rather than m_level, so the scene follows what is stored at this
    // moment.
    const int stored = Store().GetInt(LEVEL, 0);
    if (stored < 1)
        engine::Log::Error("Stored level " + std::to_string(stored) +
                           " is below 1; loading Level1 (the stored value is kept until the next level-up)");
    return SceneNameOf(stored);
}

std::string LevelMgr::SceneNameOfPlayedLevel() const {
    return Replaying() ? SceneNameOf(m_replay) : SceneNameOfStoredLevel();
}

std::string LevelMgr::SceneNameOf(int level) { return LevelCatalog::SceneName(level); }

} // namespace game
