// Engine: builds a runtime from the options and runs frames in the one frame order:
//   input -> time -> fixed physics steps (each followed by its trigger and collision
//   events) -> Start of new components -> UI pointer events -> Update -> routines ->
//   LateUpdate -> tweens and animation -> end of frame (scene swaps, destruction) -> render.
// Headless runs step exactly 1/60 s per frame; windowed runs feed real time into the
// same 1/60 s physics steps.
#pragma once

#include "engine/app/EngineOptions.h"
#include "engine/app/Runtime.h"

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
    /// Runs until the frame budget ends, the window closes or Quit is called. Returns the exit code.
    int Run();
    /// Ends Run after the current frame with this exit code.
    void Quit(int exitCode = 0);

    /// Called at the start of every frame, before input is read (the autoplay bot feeds input here).
    std::function<void()> beforeFrame;

    /// The window of a windowed run, or nullptr when headless.
    Window* window() const { return windowPtr.get(); }

private:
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
};

/// Registers the content types of every engine module (called by the Engine constructor).
void RegisterEngineComponents();

} // namespace engine
