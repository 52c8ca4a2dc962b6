// Frame time of the shipped game's levels in a real window (run under Xvfb where there is
// no display), 540x960, played by the autoplay bot at fixed 1/60 s frames: each level at
// its start (the first move point, the gun up, the HUD over it) and in a fight (three
// balloons in the air or more). Each iteration is one frame; a run is the second of play
// that follows the moment. The baseline in the same run is the same window showing only
// a camera's clear. Reported: frame_ms, clear_ms and their ratio; with the machine busy,
// also the processor time of the frame: of the whole process (the renderer's worker
// threads included, cpu_ms) and of the thread that draws (the CPU column).
// Arguments: the level (1 to 3) and the moment (0 start, 1 fight).
#include "engine/app/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "game/autoplay/PlaySession.h"
#include "game/battle/FlyProxy.h"
#include "game/startup/GameComponents.h"
#include "game/startup/GameFlow.h"
#include "game/core/GameStateMgr.h"
#include "game/core/ISingleton.h"
#include "support/TempDir.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kFrames = 60;

engine::EngineOptions WindowOptions(const std::filesystem::path& assets, const std::filesystem::path& saves) {
    engine::EngineOptions o;
    o.headless = false;
    o.assetRoot = assets;
    o.saveDir = saves;
    o.inMemoryStore = true;
    o.logLevel = "off";
    o.seed = 1;
    o.width = 540;
    o.height = 960;
    return o;
}

int Balloons() {
    int n = 0;
    for (auto* f : engine::FindObjectsOfType<game::FlyProxy>())
        if (f->gameObject()->CompareTag("Balloon")) ++n;
    return n;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Seconds per frame of the window showing only a camera's clear.
double ClearFrameSeconds() {
    testsupport::TempDir assets, saves;
    assets.Write("ProjectSettings.json", R"({"tags": ["Untagged", "MainCamera"], "layers": {"0": "Default"}})");
    engine::Engine eng(WindowOptions(assets.Path(), saves.Path()));
    if (!eng.Ok()) return 0;
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    eng.StepFrames(10);
    const auto start = Clock::now();
    eng.StepFrames(kFrames);
    return std::chrono::duration<double>(Clock::now() - start).count() / kFrames;
}

class LevelWindow {
public:
    bool Open(int level) {
        game::SingletonRegistry::ResetAllForTests();
        engine::EngineOptions o = WindowOptions(LIFTSHOT_ASSET_DIR, saves.Path());
        o.autoplay = true;
        eng = std::make_unique<engine::Engine>(game::PlaySession::EngineOptionsFor(o));
        if (!eng->Ok()) return false;
        game::RegisterGameComponents();
        game::GameFlow::Wire();
        sink = std::tmpfile();
        session = std::make_unique<game::PlaySession>(*eng, o, sink);
        eng->runtime().Store().SetInt("level", level);
        return engine::SceneManager::LoadScene("Start");
    }

    ~LevelWindow() {
        session.reset();
        eng.reset();
        game::SingletonRegistry::ResetAllForTests();
        if (sink) std::fclose(sink);
    }

    /// Plays on until `done` holds; false after `maxFrames`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            eng->StepFrame();
        }
        return done();
    }

    /// Plays to the moment: the level's start, or a fight with balloons in the air.
    bool Reach(bool fight) {
        auto state = [] { return game::GameStateMgr::Instance().curState; };
        if (!StepUntil([&] { return state() == game::GameState::Main; }, 1200)) return false;
        StepUntil([] { return false; }, 45);
        if (!fight) return true;
        if (!StepUntil([] { return Balloons() >= 3; }, 3000)) return false;
        StepUntil([] { return false; }, 20);
        return true;
    }

    engine::Engine& engine() { return *eng; }

private:
    testsupport::TempDir saves;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<game::PlaySession> session;
    std::FILE* sink = nullptr;
};

void LevelFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    engine::Log::SetLevel(engine::LogLevel::Off);
    const int level = static_cast<int>(state.range(0));
    const bool fight = state.range(1) != 0;
    double frameSeconds = 0, cpuSeconds = 0;
    engine::Renderer::Stats stats;
    {
        LevelWindow w;
        if (!w.Open(level) || !w.Reach(fight)) {
            state.SkipWithError("the level did not reach the moment");
            return;
        }
        const auto start = Clock::now();
        const double cpuStart = ProcessCpuSeconds();
        for (auto _ : state)
            w.engine().StepFrame();
        const auto frames = static_cast<double>(state.iterations());
        frameSeconds = std::chrono::duration<double>(Clock::now() - start).count() / frames;
        cpuSeconds = (ProcessCpuSeconds() - cpuStart) / frames;
        stats = w.engine().runtime().GetOrAdd<engine::Renderer>().LastStats();
    }
    const double clear = ClearFrameSeconds();
    state.counters["frame_ms"] = frameSeconds * 1e3;
    state.counters["cpu_ms"] = cpuSeconds * 1e3;
    state.counters["clear_ms"] = clear * 1e3;
    state.counters["frame_over_clear"] = clear > 0 ? frameSeconds / clear : 0;
    state.counters["meshes"] = stats.meshes;
    state.counters["culled"] = stats.culled;
    state.counters["triangles"] = stats.triangles;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["ui_quads"] = stats.uiQuads;
    state.counters["hand_overs"] = stats.handOvers;
}

} // namespace

BENCHMARK(LevelFrame)
    ->ArgNames({"level", "fight"})
    ->ArgsProduct({{1, 2, 3}, {0, 1}})
    ->Iterations(kFrames)
    ->Unit(benchmark::kMillisecond);
