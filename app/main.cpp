// liftshot: builds the engine from the command line, loads the start scene and runs;
// or checks the app package (--check-assets) and exits.
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/autoplay/PlaySession.h"
#include "game/check/AssetCheck.h"
#include "game/core/GameComponents.h"

#include <cstdio>
#include <string>

namespace {

int Fail(const std::string& message, int code) {
    std::fputs((message + "\n").c_str(), stderr);
    return code;
}

int Play(const engine::EngineOptions& options) {
    engine::Engine eng(game::PlaySession::EngineOptionsFor(options));
    if (!eng.Ok()) return Fail(eng.Error(), 1);
    game::RegisterGameComponents();
    game::PlaySession session(eng, options);
    if (!session.Ok()) return Fail(session.Error(), 1);
    if (!engine::SceneManager::LoadScene(options.startScene)) return 1;
    const int code = eng.Run();
    engine::Log::Info("Stopped after " + std::to_string(engine::Time::frameCount()) + " frames");
    return code;
}

} // namespace

int main(int argc, char** argv) {
    auto parsed = engine::ParseCommandLine(argc, argv, LIFTSHOT_ASSET_DIR);
    if (parsed.exitCode) {
        std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    const engine::EngineOptions& options = parsed.options;
    if (options.autoplay && !options.replay.empty())
        return Fail("--autoplay and --replay cannot be combined: a replay plays the recorded pointer", 2);
    if (options.checkAssets) return game::AssetCheck::Main(options, stdout);
    return Play(options);
}
