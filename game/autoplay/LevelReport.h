// One line per level end, in the form "level 2: won in 34.5 s, 61 shots" (or "lost"),
// with the level's game time from its start to its end and the shots fired in it; and
// the count of game-over windows left through their button, so that a run can stop
// after the N-th (--levels N). It watches the game's state each frame and counts the
// shots on the message bus, so it reports an autoplayed run and a replayed one alike. With
// details (--level-details) a line also gives the level's enemies, how many of its trap and
// bridge switches were shot, and its par: "...; 24 enemies, traps 2 of 3, bridges 1 of 1, par 28".
#pragma once

#include "engine/core/Object.h"
#include "game/core/GameState.h"
#include "game/core/MsgSubscription.h"

#include <cstdio>
#include <functional>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class LevelReport {
public:
    /// `out` receives the lines; `quit` is called once after the `levels`-th button tap
    /// (never when `levels` is 0).
    LevelReport(std::FILE* out, int levels, std::function<void()> quit, bool details = false);
    ~LevelReport();
    LevelReport(const LevelReport&) = delete;
    LevelReport& operator=(const LevelReport&) = delete;

    /// Looks at the state the last frame left (install before the frame's input is read).
    void BeforeFrame();

    /// "level 2: won in 34.5 s, 61 shots".
    static std::string Line(int level, bool won, float seconds, int shots);

    /// What a level holds and what of it was set off: the tail of a detailed line.
    struct Details {
        int enemies = 0;
        int traps = 0, trapsShot = 0;
        int bridges = 0, bridgesShot = 0;
        int par = 0;
    };
    /// "; 24 enemies, traps 2 of 3, bridges 1 of 1, par 28".
    static std::string DetailText(const Details& d);

    int LevelEnds() const { return ends; }
    int Taps() const { return taps; }

private:
    /// What this listens to on the bus, registered and removed as one list.
    MsgSubscriptions Subscriptions();
    void OnShot();
    void OnTrapStarted(const MsgOf<SendType::GetTrapRotation>& msg);
    void CountLevel();
    void LevelStarted();
    void LevelEnded();
    void StopOnWriteError(int error);

    std::FILE* out;
    int levels;
    std::function<void()> quit;
    GameState last = GameState::None;
    float startTime = 0;
    int shots = 0;
    int ends = 0;
    int taps = 0;
    bool details = false;
    Details level;
    // The switches shot this level (each counts once, however often it is shot).
    std::vector<engine::ObjectId> switchesShot;
};

} // namespace game
