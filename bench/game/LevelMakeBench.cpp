// Making a generated level at its start: the plan from the number, the environment document
// from the plan, its template and the clone in the level scene (GeneratedLevel::Make), against
// cloning a made level's environment from its cached template (level 3, the largest), in the
// same run. Arguments: the level. Counters: objects made, and the make's time over the clone's.
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "game/battle/GeneratedLevel.h"
#include "game/core/ISingleton.h"
#include "game/levels/LevelGenerator.h"
#include "game/startup/GameComponents.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

struct LevelScene {
    LevelScene() {
        engine::Log::SetLevel(engine::LogLevel::Off);
        game::SingletonRegistry::ResetAllForTests();
        engine::EngineOptions o;
        o.headless = true;
        o.assetRoot = LIFTSHOT_ASSET_DIR;
        o.inMemoryStore = true;
        o.logLevel = "off";
        eng = std::make_unique<engine::Engine>(o);
        game::RegisterGameComponents();
        engine::SceneManager::LoadScene("Level1");
    }
    ~LevelScene() { game::SingletonRegistry::ResetAllForTests(); }
    std::unique_ptr<engine::Engine> eng;
};

size_t CountObjects(const engine::GameObject* go) {
    return go ? go->GetComponentsInChildren<engine::Transform>(true).size() : 0;
}

double MadeLevelClone() {
    auto made = engine::Resources::Load<engine::PrefabAsset>("Prefab/Enviroment/Enviroment 3");
    const auto start = Clock::now();
    engine::GameObject* env = engine::Object::Instantiate(made->Root());
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    engine::Object::DestroyImmediate(env);
    return seconds;
}

void LevelMake(benchmark::State& state) {
    LevelScene scene;
    const int level = static_cast<int>(state.range(0));
    // Once untimed: the templates the level instances (enemies, traps, props) are loaded and cached.
    engine::Object::DestroyImmediate(game::GeneratedLevel::Make(game::LevelGenerator::Make(level)));
    MadeLevelClone();
    double made = 0, clone = 0;
    size_t objects = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        engine::GameObject* env = game::GeneratedLevel::Make(game::LevelGenerator::Make(level));
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        made += seconds;
        state.PauseTiming();
        objects = CountObjects(env);
        engine::Object::DestroyImmediate(env);
        clone += MadeLevelClone();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["make_ms"] = made / n * 1e3;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["made_level_clone_ms"] = clone / n * 1e3;
    state.counters["vs_made_clone"] = made / clone;
}

} // namespace

BENCHMARK(LevelMake)->Arg(4)->Arg(10)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
