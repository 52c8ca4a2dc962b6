// Runs started routines: resumes each one whose wait is over, once per frame, in the
// order they were started. A routine belongs to its host component and stops when
// the host is destroyed or its object is deactivated.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/CurrentInstance.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

#include <memory>
#include <vector>

namespace engine {

/// The current one (the running runtime's) is the one Behaviour::StartCoroutine starts routines on.
class RoutineScheduler : public CurrentInstance<RoutineScheduler> {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` on `host`, running its first step before returning.
    /// Returns none when the routine is empty or finished within its first step.
    RoutineHandle Start(Component* host, Routine routine);
    /// Stops a routine (no more steps run; its frame is destroyed). Unknown handles are ignored.
    void Stop(RoutineHandle handle);
    /// Stops every routine of `host`.
    void StopAll(const Component* host);
    /// True while the routine has steps left.
    bool IsRunning(RoutineHandle handle) const;
    /// Resumes every routine whose wait is over (the frame loop's routine step).
    void Tick();
    size_t RunningCount() const;
    /// Stops every routine.
    void Clear();

private:
    struct Entry {
        uint64_t id = 0;
        Ref<Component> host;
        std::vector<Routine::Handle> stack; // root first, innermost last
        bool done = false;
        bool driving = false;       // a step is running right now
        bool stopRequested = false; // Stop was called during that step
    };
    void Drive(Entry& e);
    bool Ready(const Entry& e) const;
    static void Kill(Entry& e);
    void Prune();

    std::vector<std::unique_ptr<Entry>> entries;
    uint64_t nextId = 1;
};

} // namespace engine
