/*
 * Keeps the current context in one global and links each context to the one it replaced. The
 * constructor installs the context and its clock, and the destructor puts both predecessors back,
 * so nested contexts must end in reverse order of creation.
 */
#include "engine/core/CoreContext.h"

#include "engine/log/Assert.h"

#include <stdexcept>

namespace engine {
namespace {
CoreContext* gCurrent = nullptr;
// Stamps handed out start at 1, so a lookup cache still at stamp 0 never matches and its first use
// searches.
uint64_t gLastStamp = 0;
} // namespace

uint64_t CoreContext::NextStamp() {
    return ++gLastStamp;
}

CoreContext::CoreContext(const RuntimeOptions& opts) : options(opts), scenes(*this) {
    previous = gCurrent;
    gCurrent = this;
    previousTime = TimeState::SetCurrent(&time);
    if (!opts.assetRoot.empty()) {
        auto file = opts.assetRoot / "ProjectSettings.json";
        if (std::filesystem::exists(file)) settings.LoadFile(file);
    }
}

CoreContext::~CoreContext() {
    DestroyObjectsAndSubsystems();
    TimeState::SetCurrent(previousTime);
    gCurrent = previous;
}

void CoreContext::DestroyObjectsAndSubsystems() {
    objects.DestroyAll();
    // One at a time, so that a subsystem asked for while others go is never a stale answer.
    for (auto& s : subsystems) {
        s.reset();
        // A fresh stamp makes Get search again; emptied slots hold null, which its dynamic_cast
        // passes over.
        subsystemStamp = NextStamp();
    }
    subsystems.clear();
}

CoreContext& CoreContext::Current() {
    ENGINE_ASSERT(gCurrent, "no engine runtime is running");
    if (!gCurrent) throw std::logic_error("no engine runtime is running");
    return *gCurrent;
}

CoreContext* CoreContext::TryCurrent() { return gCurrent; }

void CoreContext::Validate() const {
    objects.Validate();
    for (const auto& s : subsystems) s->Validate();
}

KeyValueStore& CoreContext::Store() {
    if (!store) throw std::logic_error("the runtime has no key-value store");
    return *store;
}

} // namespace engine
