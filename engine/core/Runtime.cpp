#include "engine/core/Runtime.h"

#include "engine/log/Assert.h"

#include <stdexcept>

namespace engine {
namespace {
Runtime* gCurrent = nullptr;
uint64_t gLastStamp = 0;
} // namespace

uint64_t Runtime::NextStamp() {
    return ++gLastStamp;
}

Runtime::Runtime(const RuntimeOptions& opts)
    : options(opts), assets(opts.assetRoot), scenes(*this), inputSource(std::make_unique<ScriptedInputSource>()) {
    previous = gCurrent;
    gCurrent = this;
    previousTime = TimeState::SetCurrent(&time);
    if (!opts.assetRoot.empty()) {
        auto file = opts.assetRoot / "ProjectSettings.json";
        if (std::filesystem::exists(file)) settings.LoadFile(file);
    }
}

Runtime::~Runtime() {
    // Routines first (they only hold references), then every object while the
    // subsystems their components talk to still exist, then the subsystems.
    routines.Clear();
    objects.DestroyAll();
    // One at a time, so that a subsystem asked for while others go is never a stale answer.
    for (auto& s : subsystems) {
        s.reset();
        subsystemStamp = NextStamp();
    }
    subsystems.clear();
    assets.Clear();
    TimeState::SetCurrent(previousTime);
    gCurrent = previous;
}

Runtime& Runtime::Current() {
    ENGINE_ASSERT(gCurrent, "no engine runtime is running");
    if (!gCurrent) throw std::logic_error("no engine runtime is running");
    return *gCurrent;
}

Runtime* Runtime::TryCurrent() { return gCurrent; }

void Runtime::Validate() const {
    objects.Validate();
    for (const auto& s : subsystems) s->Validate();
}

KeyValueStore& Runtime::Store() {
    if (!store) throw std::logic_error("the runtime has no key-value store");
    return *store;
}

} // namespace engine
