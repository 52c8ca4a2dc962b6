// CoreContext: what core and the modules just above it share of one running engine —
// objects, scenes, the clock, project settings, the subsystems, the save store and the
// request to quit. Exactly one is current at a time; the static APIs of core (Object,
// GameObject, SceneManager, LayerMask) and of the modules above it act on it. The runtime
// in engine/app is one, composed with the asset database, input and routines.
#pragma once

#include "engine/core/ObjectStore.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneState.h"
#include "engine/core/Subsystem.h"
#include "engine/time/Time.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class KeyValueStore;

/// How a run is set up.
struct RuntimeOptions {
    std::filesystem::path assetRoot;
    /// Folder of the save store and the game's other local files (may be empty in tests).
    std::filesystem::path saveDir;
    bool headless = true;
    uint64_t seed = 1;
};

class CoreContext {
public:
    /// Makes this context (and its clock) current; loads the project settings from the asset root.
    explicit CoreContext(const RuntimeOptions& options);
    ~CoreContext();
    CoreContext(const CoreContext&) = delete;
    CoreContext& operator=(const CoreContext&) = delete;

    /// The current context; asserts that one exists.
    static CoreContext& Current();
    static CoreContext* TryCurrent();

    /// The subsystem of type T, or nullptr. The answer is kept per type until the list of
    /// subsystems changes: the screen size and the physics world are asked for many times
    /// a frame.
    template <class T>
    T* Get() const {
        struct Cache {
            uint64_t stamp = 0;
            T* found = nullptr;
        };
        static Cache cache;
        if (cache.stamp == subsystemStamp) return cache.found;
        T* found = nullptr;
        for (const auto& s : subsystems)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        cache = {subsystemStamp, found};
        return found;
    }
    /// The subsystem of type T, created (and appended to the frame order) on first use.
    template <class T>
    T& GetOrAdd() {
        if (T* t = Get<T>()) return *t;
        auto s = std::make_unique<T>();
        T* raw = s.get();
        subsystems.push_back(std::move(s));
        subsystemStamp = NextStamp();
        return *raw;
    }
    const std::vector<std::unique_ptr<Subsystem>>& Subsystems() const { return subsystems; }

    /// Checks the object store's and every subsystem's invariants (ENGINE_ASSERT).
    void Validate() const;

    /// The save store (set by the application; tests get an in-memory one).
    KeyValueStore& Store();
    void SetStore(std::shared_ptr<KeyValueStore> s) { store = std::move(s); }
    bool HasStore() const { return store != nullptr; }

    const RuntimeOptions options;
    ProjectSettings settings;
    ObjectStore objects;
    SceneState scenes;
    TimeState time;
    bool inFrame = false;
    bool quitRequested = false;
    /// The exit code the run ends with (set by Quit).
    int quitCode = 0;
    /// Ends the run after the current frame with `code` as its exit code.
    void Quit(int code) {
        quitCode = code;
        quitRequested = true;
    }

protected:
    /// Destroys every object while the subsystems their components talk to still exist,
    /// then the subsystems. The runtime above calls it before it clears its assets; the
    /// destructor calls it too (then it finds nothing left).
    void DestroyObjectsAndSubsystems();

private:
    /// A number no other context or earlier list of subsystems has had.
    static uint64_t NextStamp();

    std::vector<std::unique_ptr<Subsystem>> subsystems;
    uint64_t subsystemStamp = NextStamp();
    std::shared_ptr<KeyValueStore> store;
    CoreContext* previous = nullptr;
    TimeState* previousTime = nullptr;
};

} // namespace engine
