#include "game/autoplay/PlaySession.h"

#include "engine/app/Engine.h"
#include "engine/input/InputTrace.h"
#include "engine/time/Time.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/LevelReport.h"
#include "game/core/GameStateMgr.h"
#include "game/core/LevelMgr.h"

#include <chrono>
#include <cstdlib>

namespace game {

namespace {
// Set (to anything), the run prints one line on standard error once its first level frame
// has been stepped, with the monotonic clock's reading, so that start-up can be timed from
// outside without a tracer slowing the run (scripts/startup-times).
constexpr const char* kMarkFirstLevelFrame = "LIFTSHOT_MARK_FIRST_LEVEL_FRAME";
} // namespace

engine::EngineOptions PlaySession::EngineOptionsFor(engine::EngineOptions options) {
    options.record.clear();
    return options;
}

PlaySession::PlaySession(engine::Engine& eng, const engine::EngineOptions& options, std::FILE* out)
    : eng(eng) {
    engine::Runtime& rt = eng.runtime();
    LevelMgr::Instance().SetStartLevel(options.level);
    if (options.autoplay) {
        auto pointer = std::make_unique<engine::ScriptedInputSource>();
        bot = std::make_unique<AutoPlayer>(*pointer);
        rt.inputSource = std::move(pointer);
    }
    if (!options.record.empty()) {
        auto recorder = std::make_unique<engine::InputRecorder>();
        if (!recorder->Open(options.record, &error)) return;
        rt.inputSource =
            std::make_unique<engine::RecordingInputSource>(std::move(rt.inputSource), std::move(recorder));
    }
    if (options.autoplay || !options.replay.empty() || options.levels > 0)
        report = std::make_unique<LevelReport>(out, options.levels, [&eng] { eng.Quit(0); }, options.levelDetails);
    // A headless replay has nothing more to play once its trace has run out: it ends there
    // (a window stays open for whoever watches it).
    const bool endWithTrace = !options.replay.empty() && options.headless;
    markPending = std::getenv(kMarkFirstLevelFrame) != nullptr;
    eng.beforeFrame = [this, endWithTrace] {
        if (markPending) MarkFirstLevelFrame();
        if (report) report->BeforeFrame();
        if (endWithTrace && TraceFinished()) {
            this->eng.Quit(0);
            return;
        }
        if (bot) bot->BeforeFrame();
    };
}

PlaySession::~PlaySession() {
    eng.beforeFrame = nullptr;
}

void PlaySession::MarkFirstLevelFrame() {
    // Seen before the next frame: the frame in which the state became Main is complete.
    if (GameStateMgr::Instance().curState != GameState::Main) return;
    markPending = false;
    const double clock =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    std::fprintf(stderr, "first level frame: %d, monotonic clock %.6f s\n", engine::Time::frameCount(),
                 clock);
}

bool PlaySession::TraceFinished() const {
    const auto* replay = dynamic_cast<const engine::ReplayInputSource*>(eng.runtime().inputSource.get());
    return replay && replay->Finished();
}

} // namespace game
