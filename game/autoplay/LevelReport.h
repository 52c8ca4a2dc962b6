// One line per level end, in the form "level 2: won in 34.5 s, 61 shots" (or "lost"),
// with the level's game time from its start to its end and the shots fired in it; and
// the count of game-over windows left through their button, so that a run can stop
// after the N-th (--levels N). It watches the game's state each frame and counts the
// shots on the message bus, so it reports an autoplayed run and a replayed one alike.
#pragma once

#include "game/core/GameState.h"
#include "game/core/MsgPayload.h"

#include <cstdio>
#include <functional>
#include <string>

namespace game {

class LevelReport {
public:
    /// `out` receives the lines; `quit` is called once after the `levels`-th button tap
    /// (never when `levels` is 0).
    LevelReport(std::FILE* out, int levels, std::function<void()> quit);
    ~LevelReport();
    LevelReport(const LevelReport&) = delete;
    LevelReport& operator=(const LevelReport&) = delete;

    /// Looks at the state the last frame left (install before the frame's input is read).
    void BeforeFrame();

    /// "level 2: won in 34.5 s, 61 shots".
    static std::string Line(int level, bool won, float seconds, int shots);

    int LevelEnds() const { return ends; }
    int Taps() const { return taps; }

private:
    void OnShot(const MsgPayload& payload);
    void LevelStarted();
    void LevelEnded();

    std::FILE* out;
    int levels;
    std::function<void()> quit;
    GameState last = GameState::None;
    float startTime = 0;
    int shots = 0;
    int ends = 0;
    int taps = 0;
};

} // namespace game
