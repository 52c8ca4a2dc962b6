#include "game/autoplay/PlaySession.h"

#include "engine/app/Engine.h"
#include "engine/input/InputTrace.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/LevelReport.h"

namespace game {

engine::EngineOptions PlaySession::EngineOptionsFor(engine::EngineOptions options) {
    options.record.clear();
    return options;
}

PlaySession::PlaySession(engine::Engine& eng, const engine::EngineOptions& options, std::FILE* out) : eng(eng) {
    engine::Runtime& rt = eng.runtime();
    if (options.autoplay) {
        auto pointer = std::make_unique<engine::ScriptedInputSource>();
        bot = std::make_unique<AutoPlayer>(*pointer);
        rt.inputSource = std::move(pointer);
    }
    if (!options.record.empty()) {
        auto recorder = std::make_unique<engine::InputRecorder>();
        if (!recorder->Open(options.record, &error)) return;
        rt.inputSource = std::make_unique<engine::RecordingInputSource>(std::move(rt.inputSource), std::move(recorder));
    }
    if (options.autoplay || !options.replay.empty() || options.levels > 0)
        report = std::make_unique<LevelReport>(out, options.levels, [&eng] { eng.Quit(0); });
    // A headless replay has nothing more to play once its trace has run out: it ends there
    // (a window stays open for whoever watches it).
    const bool endWithTrace = !options.replay.empty() && options.headless;
    eng.beforeFrame = [this, endWithTrace] {
        if (report) report->BeforeFrame();
        if (endWithTrace && TraceFinished()) {
            this->eng.Quit(0);
            return;
        }
        if (bot) bot->BeforeFrame();
    };
}

PlaySession::~PlaySession() { eng.beforeFrame = nullptr; }

bool PlaySession::TraceFinished() const {
    const auto* replay = dynamic_cast<const engine::ReplayInputSource*>(eng.runtime().inputSource.get());
    return replay && replay->Finished();
}

} // namespace game
