// liftshot: builds the engine from the command line, loads the start scene and runs.
#include "engine/app/CommandLine.h"
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/core/GameComponents.h"

#include <cstdio>

int main(int argc, char** argv) {
    auto parsed = engine::ParseCommandLine(argc, argv, LIFTSHOT_ASSET_DIR);
    if (parsed.exitCode) {
        std::fputs(parsed.message.c_str(), *parsed.exitCode == 0 ? stdout : stderr);
        return *parsed.exitCode;
    }
    engine::Engine eng(parsed.options);
    if (!eng.Ok()) {
        engine::Log::Error(eng.Error());
        return 1;
    }
    game::RegisterGameComponents();
    if (!engine::SceneManager::LoadScene(parsed.options.startScene)) return 1;
    return eng.Run();
}
