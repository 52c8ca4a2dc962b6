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
    eng.beforeFrame = [this] {
        if (report) report->BeforeFrame();
        if (bot) bot->BeforeFrame();
    };
}

PlaySession::~PlaySession() { eng.beforeFrame = nullptr; }

} // namespace game
