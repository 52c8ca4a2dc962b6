// Runtime: one running engine, owned by the Engine at the top of the layers — the core
// context (objects, scenes, clock, settings, the save store and the subsystems) composed
// with the asset database, input and routines. Exactly one is current at a time; while it
// lives it makes its context, assets, input and routine scheduler current, each reached
// through its own module (CoreContext::Current, AssetDatabase::Current,
// InputState::Current, RoutineScheduler::Current), and the static APIs (Time, Input,
// SceneManager, Resources, Object) act on those. Modules below app never include this.
#pragma once

#include "engine/assets/AssetDatabase.h"
#include "engine/core/CoreContext.h"
#include "engine/input/Input.h"
#include "engine/routine/RoutineScheduler.h"

#include <memory>

namespace engine {

class Runtime : public CoreContext {
public:
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The current runtime; asserts that one exists.
    static Runtime& Current();
    static Runtime* TryCurrent();

    AssetDatabase assets;
    InputState input;
    RoutineScheduler routines;
    std::unique_ptr<InputSource> inputSource;

private:
    Runtime* previous = nullptr;
    AssetDatabase* previousAssets = nullptr;
    InputState* previousInput = nullptr;
    RoutineScheduler* previousRoutines = nullptr;
};

} // namespace engine
