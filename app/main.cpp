// liftshot: builds the engine from the command line, loads the start scene and runs;
// or checks the app package (--check-assets) and exits.
#include "engine/app/AssetSearch.h"
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/app/StopSignals.h"
#include "engine/core/Find.h"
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
#include "game/startup/Launch.h"
#include "game/windowkit/UIRootTwoD.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

int Fail(const std::string& message, int code) {
    std::fputs((message + "\n").c_str(), stderr);
    return code;
}

// What the run printed must have reached the standard output: a full device is a failure.
int CheckedOutput(int code) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
    // A run that failed has said why; a closed pipe means nobody reads it any more.
    if (code != 0 || errno == EPIPE) return code;
    return Fail(std::string("Cannot write to the standard output: ") + std::strerror(errno), 1);
}

int Play(const engine::EngineOptions& options) {
    // From here on SIGINT and SIGTERM end the run after the current frame (exit 130 / 143).
    engine::StopSignals::Install();
    auto eng = std::make_unique<engine::Engine>(game::PlaySession::EngineOptionsFor(options));
    if (!eng->Ok()) return Fail(eng->Error(), 1);
    game::RegisterGameComponents();
    game::GameFlow::Wire();
    auto session = std::make_unique<game::PlaySession>(*eng, options);
    if (!session->Ok()) return Fail(session->Error(), 1);
    const std::string start = "the start scene " + options.startScene;
    // The game's own start scene needs both, or the run would wait forever: nothing starts
    // the game, or no window opens. Another scene asked for with --scene is shown as it is.
    const bool gameStart = options.startScene == engine::EngineOptions().startScene;
    if (!engine::SceneManager::LoadScene(options.startScene))
        game::RunStop::CannotGoOn(start + " cannot be loaded");
    else if (!gameStart)
        ;
    else if (!engine::FindObjectOfType<game::Launch>())
        game::RunStop::CannotGoOn(start + " has no Launch component: nothing starts the game");
    else if (!game::UIRootTwoD::Instance())
        game::RunStop::CannotGoOn(start + " has no UIRootTwoD: no window can open");
    auto stopped = [](int code) {
        engine::Log::Info("Stopped after " + std::to_string(engine::Time::frameCount()) + " frames");
        return code;
    };
    if constexpr (engine::Engine::kRunUnwindsCaller) {
        // Run unwinds this stack: the engine and the session live on past it, and the loop's
        // last frame closes the engine and ends the program itself.
        (void)session.release();
        return eng.release()->Run(stopped);
    }
    return eng->Run(stopped);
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
    if (options.checkAssets)
        return CheckedOutput(game::AssetCheck::Main(options, stdout, &game::RegisterGameComponents));
    return CheckedOutput(Play(options));
}
