#include "engine/app/Engine.h"

#include "engine/app/StopSignals.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputTrace.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Display.h"
#include "engine/platform/Rumble.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveFolderLock.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UILayout.h"

#include <chrono>
#include <thread>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {

namespace {
// A windowed frame longer than this (a debugger stop, a dragged window) counts as this long,
// so the physics does not try to catch up in one burst.
constexpr float kMaxFrameSeconds = 0.1f;
// At most this many physics steps run in one frame.
constexpr int kMaxFixedStepsPerFrame = 6;
} // namespace

Engine::Engine(const EngineOptions& opts) : options(opts) {
    LogLevel level = LogLevel::Info;
    if (!options.logLevel.empty() && Log::ParseLevel(options.logLevel, level)) Log::SetLevel(level);
    RegisterEngineComponents();
    RuntimeOptions ro;
    ro.assetRoot = options.assetRoot;
    ro.saveDir = options.saveDir.empty() && !options.inMemoryStore ? KeyValueStore::DefaultDirectory() : options.saveDir;
    ro.headless = options.headless;
    ro.seed = options.seed;
    rt = std::make_unique<Runtime>(ro);
    // Subsystems are created here, in frame order (each module adds its line):
    // physics, UI events, animation and tweens, audio, rendering.
    rt->GetOrAdd<PhysicsWorld>();
    rt->GetOrAdd<EventSystem>();
    rt->GetOrAdd<AnimationSystem>();
    rt->GetOrAdd<TweenRunner>();
    rt->GetOrAdd<AudioSystem>();
    rt->GetOrAdd<Renderer>().SetUISource(&UILayout::EmitCanvases); // the canvases over the scene
    rt->GetOrAdd<Display>().SetSize(options.width, options.height);
    rt->GetOrAdd<Rumble>();
    if (!options.screenshot.empty() && options.headless) {
        error = "--screenshot needs a window: it cannot be combined with --headless";
        return;
    }
    if (!options.headless && !OpenWindow()) return;

    if (options.inMemoryStore) {
        rt->SetStore(KeyValueStore::OpenInMemory());
    } else {
        std::string storeError;
        bool inUse = false;
        saveLock = SaveFolderLock::Take(rt->options.saveDir, &storeError, &inUse);
        if (!saveLock) {
            // A folder in use is the whole message; anything else is about the store.
            error = inUse ? storeError : "Cannot open the save store: " + storeError;
            return;
        }
        std::shared_ptr<KeyValueStore> store = KeyValueStore::Open(rt->options.saveDir, &storeError);
        if (!store) {
            error = "Cannot open the save store: " + storeError;
            return;
        }
        rt->SetStore(std::move(store));
    }

    if (!options.replay.empty()) {
        auto replay = std::make_unique<ReplayInputSource>();
        if (!replay->Load(options.replay, &error)) return;
        rt->inputSource = std::move(replay);
    }
    if (!options.record.empty()) {
        auto recorder = std::make_unique<InputRecorder>();
        if (!recorder->Open(options.record, &error)) return;
        rt->inputSource = std::make_unique<RecordingInputSource>(std::move(rt->inputSource), std::move(recorder));
    }
}

Engine::~Engine() {
    rt.reset(); // objects and subsystems go while the window's GL context still exists
    windowPtr.reset();
}

bool Engine::OpenWindow() {
    std::string why;
    windowPtr = Window::Open("liftshot", options.width, options.height, &why);
    if (!windowPtr) {
        error = "Cannot open a window (" + why + "); use --headless to run without one";
        return false;
    }
    if (!rt->GetOrAdd<Renderer>().Attach(windowPtr.get(), &why)) {
        error = "Cannot set up the renderer: " + why;
        return false;
    }
    rt->GetOrAdd<Display>().window = windowPtr.get();
    // A screenshot run has no player to look away: other windows on its display do not pause it.
    if (!options.screenshot.empty()) rt->GetOrAdd<Display>().followWindowFocus = false;
    rt->inputSource = std::make_unique<SdlInputSource>(*windowPtr);
    return true;
}

bool Engine::FinishScreenshot() {
    std::string why;
    if (!rt->GetOrAdd<Renderer>().WriteCapture(options.screenshot, &why)) {
        Log::Error("Screenshot failed: " + why);
        return false;
    }
    Log::Info("Screenshot written to " + options.screenshot.string());
    return true;
}

template <class F>
void Engine::ForEachSubsystem(F&& f) {
    // By index: a hook may add a subsystem (it joins the order from the next call on).
    const auto& list = rt->Subsystems();
    for (size_t i = 0; i < list.size(); ++i) f(*list[i]);
}

void Engine::FixedSteps() {
    TimeState& t = rt->time;
    int steps = 0;
    // A small tolerance keeps float rounding from dropping a step that is due.
    while (t.fixedAccumulator >= t.fixedDeltaTime - 1e-7 && steps < kMaxFixedStepsPerFrame) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        ++steps;
        ForEachSubsystem([&](Subsystem& s) { s.FixedStep(t.fixedDeltaTime); });
    }
    if (steps == kMaxFixedStepsPerFrame && t.fixedAccumulator > t.fixedDeltaTime) t.fixedAccumulator = 0;
}

void Engine::StepFrame(float unscaledSeconds) {
    if (windowPtr) {
        windowPtr->PumpEvents();
        if (windowPtr->CloseRequested()) Quit(rt->quitCode);
        for (KeyCode key : windowPtr->TakeKeyPresses()) rt->input.PressKey(key);
    }
    if (beforeFrame) beforeFrame();
    rt->inFrame = true;
    rt->input.BeginFrame(rt->inputSource->Poll());
    rt->time.BeginFrame(unscaledSeconds);
    FixedSteps();
    rt->objects.RunStarts();
    ForEachSubsystem([](Subsystem& s) { s.PreUpdate(); });
    rt->objects.RunUpdates();
    rt->routines.Tick();
    rt->objects.RunLateUpdates();
    ForEachSubsystem([](Subsystem& s) { s.PostLateUpdate(); });
    rt->scenes.EndOfFrame();
    rt->objects.FlushDestroyed();
    if constexpr (kValidateInvariants) rt->Validate();
    rt->inFrame = false;
    ForEachSubsystem([](Subsystem& s) { s.Render(); });
}

void Engine::StepFrames(int n) {
    for (int i = 0; i < n; ++i) StepFrame();
}

void Engine::StepSeconds(float seconds) {
    int n = static_cast<int>(seconds * 60.0f + 0.5f);
    StepFrames(n);
}

void Engine::Quit(int code) { rt->Quit(code); }

void Engine::BeginRun() {
    run = RunState{};
    run.screenshot = !options.screenshot.empty();
    // A screenshot with no frame count renders one frame.
    run.frames = run.screenshot && options.frames < 0 ? 1 : options.frames;
    run.last = std::chrono::steady_clock::now();
}

bool Engine::RunFrame() {
    if (rt->quitRequested || (run.frames >= 0 && run.frame >= run.frames)) return false;
    // Headless and screenshot runs step a fixed 1/60 s, so a picture of frame N shows the
    // same moment of play however fast the machine draws; a player's window follows the clock.
    float dt = 1.0f / 60.0f;
    if (!options.headless && !run.screenshot) {
        const auto now = std::chrono::steady_clock::now();
        dt = std::min(std::chrono::duration<float>(now - run.last).count(), kMaxFrameSeconds);
        run.last = now;
        if (run.frame == 0) dt = 1.0f / 60.0f;
    }
    if (run.screenshot && run.frame == run.frames - 1) rt->GetOrAdd<Renderer>().CaptureNextFrame();
    StepFrame(dt);
    ++run.frame;
    if (const int signal = StopSignals::Received()) {
        Log::Info("Stopping on signal " + std::to_string(signal));
        rt->Quit(StopSignals::ExitCode(signal));
        return false;
    }
    return true;
}

int Engine::EndRun() {
    if (run.screenshot && !FinishScreenshot()) return 1;
    return rt->quitCode;
}

#if defined(__EMSCRIPTEN__)

namespace {

// A headless run in a browser steps frames for this long per call of the page's event loop:
// long enough that the hand-back costs little, short enough that the page stays responsive.
constexpr double kHeadlessSliceSeconds = 0.03;

} // namespace

void Engine::BrowserFrame(void* engine) {
    Engine& e = *static_cast<Engine*>(engine);
    bool going = e.RunFrame();
    if (e.options.headless) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kHeadlessSliceSeconds);
        while (going && std::chrono::steady_clock::now() < until) going = e.RunFrame();
    }
    if (going) return;
    emscripten_cancel_main_loop();
    int code = e.EndRun();
    if (e.onStopped) code = e.onStopped(code);
    // What main would have destroyed on its way out: the store closes, the trace ends.
    e.rt.reset();
    e.windowPtr.reset();
    emscripten_force_exit(code);
}

int Engine::Run(std::function<int(int)> stopped) {
    BeginRun();
    onStopped = std::move(stopped);
    // A window is drawn once per display refresh; a headless run goes as fast as the page lets it.
    const int fps = options.headless ? 1000 : 0;
    emscripten_set_main_loop_arg(&Engine::BrowserFrame, this, fps, true); // never returns
    return 0;
}

#else

int Engine::Run(std::function<int(int)> stopped) {
    using Clock = std::chrono::steady_clock;
    BeginRun();
    // The window loop keeps to --fps (vsync usually holds it there already); screenshots run flat out.
    const bool paced = windowPtr && !run.screenshot;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options.fps));
    auto next = Clock::now();
    while (RunFrame()) {
        if (paced) {
            next = std::max(next + period, Clock::now() - period);
            std::this_thread::sleep_until(next);
        }
    }
    const int code = EndRun();
    return stopped ? stopped(code) : code;
}

#endif

} // namespace engine
