// liftshot: builds the engine from the command line, loads the start scene and runs;
// or checks the app package (--check-assets) and exits.
#include "engine/app/AssetSearch.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/StopSignals.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/ExecutablePath.h"
#include "engine/time/Time.h"
#include "game/autoplay/PlaySession.h"
#include "game/check/AssetCheck.h"
#include "game/core/RunStop.h"
#include "game/levels/LevelCatalog.h"
#include "game/startup/GameComponents.h"
#include "game/startup/GameFlow.h"

#include <cstdio>
#include <string>

namespace {

int Fail(const std::string& message, int code) {
    std::fputs((message + "\n").c_str(), stderr);
    return code;
}

int Play(const engine::EngineOptions& options) {
    // From here on SIGINT and SIGTERM end the run after the current frame (exit 130 / 143).
    engine::StopSignals::Install();
    engine::Engine eng(game::PlaySession::EngineOptionsFor(options));
    if (!eng.Ok()) return Fail(eng.Error(), 1);
    game::RegisterGameComponents();
    game::GameFlow::Wire();
    game::PlaySession session(eng, options);
    if (!session.Ok()) return Fail(session.Error(), 1);
    if (!engine::SceneManager::LoadScene(options.startScene))
        game::RunStop::CannotGoOn("the start scene " + options.startScene + " cannot be loaded");
    return eng.Run([](int code) {
        engine::Log::Info("Stopped after " + std::to_string(engine::Time::frameCount()) + " frames");
        return code;
    });
}

constexpr const char* kAppName = "liftshot";

} // namespace

int main(int argc, char** argv) {
    auto parsed = engine::ParseCommandLine(argc, argv, "", std::string(kAppName) + " " + LIFTSHOT_VERSION);
    if (parsed.exitCode) {
        std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    engine::EngineOptions& options = parsed.options;
    if (options.describeLevel > 0) {
        std::fputs(game::LevelCatalog::Describe(options.describeLevel).c_str(), stdout);
        return 0;
    }
    if (options.autoplay && !options.replay.empty())
        return Fail("--autoplay and --replay cannot be combined: a replay plays the recorded pointer", 2);
    // The app package travels with the executable: installed, copied or in the build tree.
    const engine::AssetSearch assets = engine::FindAssets(options.assetRoot, engine::ExecutableDirectory(), kAppName);
    if (!assets.Ok()) return Fail(assets.error, 1);
    options.assetRoot = assets.found;
    if (options.checkAssets) return game::AssetCheck::Main(options, stdout, &game::RegisterGameComponents);
    return Play(options);
}
