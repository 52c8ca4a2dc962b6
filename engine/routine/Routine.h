// Resumable routines: C++20 coroutines returning Routine, run by the frame loop.
//
//   Routine Blink(Ref<GameObject> target) {
//       for (int i = 0; i < 3; ++i) {
//           co_await WaitForSeconds{0.5f};           // game time; stands still at time scale 0
//           if (!target) co_return;                  // re-check handles after every wait
//           target->SetActive(!target->activeSelf());
//       }
//   }
//
// A routine does nothing until a host starts it (Behaviour::StartCoroutine); the first
// step then runs before StartCoroutine returns, up to its first wait. Awaiting another
// Routine runs that one to completion first (its first step at once); awaiting a
// RoutineHandle waits for a routine that is already running.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

/// Identifies a started routine; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// Resume on the next frame.
struct NextFrame {};
/// Resume once this many seconds of game (scaled) time have passed; at least one frame.
struct WaitForSeconds {
    float seconds = 0;
};
/// Resume once this many seconds of unscaled time have passed; at least one frame.
struct WaitForSecondsRealtime {
    float seconds = 0;
};
/// Resume on the first frame (after this one) on which the predicate is true.
struct WaitUntil {
    std::function<bool()> predicate;
};

enum class WaitKind { NextFrame, GameSeconds, RealSeconds, Until, Routine };

/// What a suspended routine waits for.
struct RoutineWait {
    WaitKind kind = WaitKind::NextFrame;
    int sinceFrame = 0;
    double until = 0;
    std::function<bool()> predicate;
    uint64_t routineId = 0;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> pendingChild;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(RoutineHandle h);
        std::suspend_always await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }
    /// Gives up ownership of the coroutine frame (the scheduler takes it).
    Handle Release() {
        Handle h = handle;
        handle = nullptr;
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

} // namespace engine
