// Engine: builds a runtime from the options and runs frames in the one frame order:
//   input -> time -> fixed physics steps (each followed by its trigger and collision
//   events) -> Start of new components -> UI pointer events -> Update -> routines ->
//   LateUpdate -> tweens and animation -> end of frame (scene swaps, destruction) -> render.
// Headless runs step exactly 1/60 s per frame; windowed runs feed real time into the
// same 1/60 s physics steps.
// Who drives the frames is the one thing that differs between builds: the desktop loops
// (paced by a sleep), a browser calls one frame at a time from its own event loop (a tab
// must never block). Both go through RunFrame.
#pragma once

#include "engine/app/EngineOptions.h"
#include "engine/app/Runtime.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Window;
class SaveFolderLock;

class Engine {
public:
    /// Builds the runtime. Check Ok() afterwards: a save store that cannot be opened is an error.
    explicit Engine(const EngineOptions& options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }
    Runtime& runtime() { return *rt; }
    const EngineOptions& Options() const { return options; }

    /// One frame of `unscaledSeconds` (headless: always 1/60).
    void StepFrame(float unscaledSeconds = 1.0f / 60.0f);
    void StepFrames(int n);
    /// Steps whole frames until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    /// Runs until the frame budget ends, the window closes or Quit is called, then calls
    /// `stopped` (if given) with the exit code while the runtime still stands, and returns
    /// what it returns (else the exit code). In a browser this never returns: the page's
    /// event loop calls RunFrame until the run is over, and then `stopped` ends the process
    /// with the code it returns.
    int Run(std::function<int(int)> stopped = {});
    /// Whether Run leaves its caller by unwinding the caller's stack (in a browser, where the
    /// page takes the frame loop over): a throw that runs the destructors on its way, so the
    /// engine and what the loop uses must not live on that stack then.
#if defined(__EMSCRIPTEN__)
    static constexpr bool kRunUnwindsCaller = true;
#else
    static constexpr bool kRunUnwindsCaller = false;
#endif
    /// Ends Run after the current frame with this exit code.
    void Quit(int exitCode = 0);

    /// Called at the start of every frame, before input is read (the autoplay bot feeds input here).
    std::function<void()> beforeFrame;

    /// The window of a windowed run, or nullptr when headless.
    Window* window() const { return windowPtr.get(); }

private:
    // What Run keeps between its frames.
    struct RunState {
        int frame = 0;
        int frames = -1; // the budget; -1 runs until a stop
        bool screenshot = false;
        std::chrono::steady_clock::time_point last;
    };
    void BeginRun();
    /// One frame of Run: its frame time (fixed for headless and screenshot runs, the clock
    /// for a player's window), the screenshot capture on the last frame, the stop signals.
    /// False once the run is over (no frame is stepped then).
    bool RunFrame();
    /// The end of a run: the screenshot written, the exit code.
    int EndRun();
#if defined(__EMSCRIPTEN__)
    /// One turn of the page's event loop (for `engine`): a frame (a window) or a slice of
    /// frames (headless); at the end of the run, `onStopped` and the end of the process.
    static void BrowserFrame(void* engine);
#endif
    void FixedSteps();
    template <class F>
    void ForEachSubsystem(F&& f);
    bool OpenWindow();
    bool FinishScreenshot();
    EngineOptions options;
    // Held while the store is open: declared before the runtime, released after it.
    std::unique_ptr<SaveFolderLock> saveLock;
    // Declared before the runtime so the GL context outlives the renderer's GPU resources.
    std::unique_ptr<Window> windowPtr;
    std::unique_ptr<Runtime> rt;
    std::string error;
    RunState run;
    std::function<int(int)> onStopped;
};

/// Registers the content types of every engine module (called by the Engine constructor).
void RegisterEngineComponents();

} // namespace engine
