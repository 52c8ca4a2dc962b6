/*
 * Turns each co_await inside a routine into a RoutineWait kept in its promise, then suspends; the
 * scheduler reads that record to decide when to resume. Each record carries the current frame
 * count, so an ordinary wait ends no earlier than the next frame.
 */
#include "engine/routine/Routine.h"

#include "engine/core/CoreContext.h"

namespace engine {

namespace {
RoutineWait Wait(WaitKind kind) {
    RoutineWait w;
    w.kind = kind;
    w.sinceFrame = CoreContext::Current().time.frameCount;
    return w;
}
} // namespace

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait(WaitKind::NextFrame);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait(WaitKind::GameSeconds);
    // The deadline is absolute: at time 10, a wait of 0.5 seconds ends once time reaches 10.5.
    wait.until = CoreContext::Current().time.time + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait(WaitKind::RealSeconds);
    wait.until = CoreContext::Current().time.unscaledTime + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait(WaitKind::Until);
    wait.predicate = std::move(w.predicate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(RoutineHandle h) {
    wait = Wait(WaitKind::Routine);
    wait.routineId = h.id;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& child) {
    // The scheduler sees pendingChild after this suspension and runs the child at once.
    wait = Wait(WaitKind::NextFrame);
    // Release empties `child`, so its destructor cannot destroy the frame handed to the scheduler.
    pendingChild = child.Release();
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

} // namespace engine
