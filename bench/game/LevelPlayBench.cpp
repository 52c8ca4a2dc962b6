// One whole level of the shipped game played by the autoplay bot, headless: the frames
// from the level's start to its end, timed on the wall clock. Reported as simulated
// frames per second and as a multiple of real time (a level plays at 60 frames per
// second), next to the engine's bare frame loop over the same number of frames in the
// same run (an empty scene: what every frame costs before there is any content). The
// multiple is given on the wall clock and on the thread's processor time
// (x_realtime_cpu), which a busy machine does not move.
// Arguments: the level (1 to 3 are the made levels; 10, 50 and 200 generated ones, built from
// their numbers at the level start like any level past the third).
#include "engine/app/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/autoplay/PlaySession.h"
#include "game/startup/GameComponents.h"
#include "game/startup/GameFlow.h"
#include "game/core/GameStateMgr.h"
#include "game/core/ISingleton.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>

// Under callgrind (`--instr-atstart=no`), only the timed frames are counted.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

namespace {

using Clock = std::chrono::steady_clock;

engine::EngineOptions HeadlessOptions() {
    engine::EngineOptions o;
    o.headless = true;
    o.assetRoot = LIFTSHOT_ASSET_DIR;
    o.inMemoryStore = true;
    o.logLevel = "off";
    o.seed = 1;
    return o;
}

struct LevelRun {
    int frames = 0;
    double seconds = 0;    // wall clock
    double cpuSeconds = 0; // this thread's processor time
    bool won = false;
};

// Processor time of the calling thread: what the level cost the one core it ran on,
// whatever else the machine was doing meanwhile.
double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Plays level `level` with the bot; times the frames from its start to its end.
LevelRun PlayLevel(int level) {
    game::SingletonRegistry::ResetAllForTests();
    engine::EngineOptions o = HeadlessOptions();
    o.autoplay = true;
    o.levels = 1;
    engine::Engine eng(game::PlaySession::EngineOptionsFor(o));
    game::RegisterGameComponents();
    game::GameFlow::Wire();
    std::FILE* sink = std::tmpfile();
    LevelRun run;
    {
        game::PlaySession session(eng, o, sink);
        eng.runtime().Store().SetInt("level", level);
        engine::SceneManager::LoadScene("Start");
        auto state = [] { return game::GameStateMgr::Instance().curState; };
        for (int i = 0; i < 2000 && state() != game::GameState::Main; ++i) eng.StepFrame();
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuSeconds();
        CALLGRIND_START_INSTRUMENTATION;
        while (state() == game::GameState::Main && run.frames < 60 * 120) {
            eng.StepFrame();
            ++run.frames;
        }
        CALLGRIND_STOP_INSTRUMENTATION;
        run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        run.cpuSeconds = ThreadCpuSeconds() - cpuStart;
        run.won = state() == game::GameState::GameOver;
    }
    std::fclose(sink);
    game::SingletonRegistry::ResetAllForTests();
    return run;
}

/// The engine's frame loop alone: an empty scene stepped `frames` times.
double EmptyFrames(int frames) {
    engine::Engine eng(HeadlessOptions());
    engine::SceneManager::LoadScene("Empty"); // not in the package: the empty default scene stays
    const auto start = Clock::now();
    eng.StepFrames(frames);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void LevelPlay(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Off);
    const int level = static_cast<int>(state.range(0));
    LevelRun last;
    double total = 0, cpu = 0, empty = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        last = PlayLevel(level);
        state.SetIterationTime(last.seconds);
        total += last.seconds;
        cpu += last.cpuSeconds;
        frames += last.frames;
        empty += EmptyFrames(last.frames);
    }
    const double fps = static_cast<double>(frames) / total;
    state.counters["frames"] = last.frames;
    state.counters["won"] = last.won ? 1 : 0;
    state.counters["sim_fps"] = fps;
    state.counters["x_realtime"] = fps / 60.0;
    state.counters["x_realtime_cpu"] = static_cast<double>(frames) / cpu / 60.0;
    state.counters["frame_us"] = total * 1e6 / static_cast<double>(frames);
    state.counters["empty_frame_us"] = empty * 1e6 / static_cast<double>(frames);
    state.counters["vs_empty"] = total / empty;
}

} // namespace

BENCHMARK(LevelPlay)->Arg(1)->Arg(2)->Arg(3)->Arg(10)->Arg(50)->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
