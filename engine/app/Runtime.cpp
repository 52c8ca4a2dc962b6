#include "engine/app/Runtime.h"

#include "engine/log/Assert.h"

#include <stdexcept>

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
} // namespace

Runtime::Runtime(const RuntimeOptions& opts)
    : CoreContext(opts), assets(opts.assetRoot), inputSource(std::make_unique<ScriptedInputSource>()) {
    previous = gCurrent;
    gCurrent = this;
    previousAssets = AssetDatabase::SetCurrent(&assets);
    previousInput = InputState::SetCurrent(&input);
    previousRoutines = RoutineScheduler::SetCurrent(&routines);
    scenes.SetSource([this](const std::string& name) { return assets.LoadSceneRoots(name); });
}

Runtime::~Runtime() {
    // Routines first (they only hold references), then every object while the
    // subsystems their components talk to still exist, then the subsystems, then assets.
    routines.Clear();
    DestroyObjectsAndSubsystems();
    assets.Clear();
    scenes.SetSource(nullptr);
    RoutineScheduler::SetCurrent(previousRoutines);
    InputState::SetCurrent(previousInput);
    AssetDatabase::SetCurrent(previousAssets);
    gCurrent = previous;
}

Runtime& Runtime::Current() {
    ENGINE_ASSERT(gCurrent, "no engine runtime is running");
    if (!gCurrent) throw std::logic_error("no engine runtime is running");
    return *gCurrent;
}

Runtime* Runtime::TryCurrent() { return gCurrent; }

} // namespace engine
