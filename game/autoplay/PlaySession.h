// The wiring of one run around the engine: the autoplay bot's pointer as the input
// source (--autoplay), the input trace written from whatever source plays (--record),
// the level report with its stop after N level ends (--levels, also for replays) and the
// level the run starts at (--level);
// a headless replay ends when its trace does.
#pragma once

#include "engine/app/EngineOptions.h"

#include <cstdio>
#include <memory>
#include <string>

namespace engine {
class Engine;
class ScriptedInputSource;
} // namespace engine

namespace game {

class AutoPlayer;
class LevelReport;

class PlaySession {
public:
    /// The engine must have been built from `options` with `record` left empty: the session
    /// records itself, so that the trace holds the bot's pointer when the bot plays.
    PlaySession(engine::Engine& eng, const engine::EngineOptions& options, std::FILE* out = stdout);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    /// False when the trace file cannot be written; Error() says why.
    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }

    /// The report, when this run has one (autoplay, replay or --levels).
    const LevelReport* Report() const { return report.get(); }

    /// The options the engine must be built from for this session.
    static engine::EngineOptions EngineOptionsFor(engine::EngineOptions options);

private:
    /// Whether the input is a replay whose every frame has been played.
    bool TraceFinished() const;
    /// Prints the first level frame's mark once the state is Main (see PlaySession.cpp).
    void MarkFirstLevelFrame();

    engine::Engine& eng;
    std::unique_ptr<AutoPlayer> bot;
    std::unique_ptr<LevelReport> report;
    std::string error;
    bool markPending = false;
};

} // namespace game
