// TweenHandle: a small copyable handle to a running tween. It reads as inactive once the
// tween completed, was killed or lost its target; calls on an inactive handle do nothing.
#pragma once

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t tweenId) : id(tweenId) {}

    /// True while the tween exists and has not completed or been killed.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }

    /// Stops the tween. With `complete` it first jumps to the end value and runs its
    /// completion callback; without, the callback never runs.
    void Kill(bool complete = false) const;
    /// `unscaled` true: the tween advances with unscaled time, so it also plays at time scale 0.
    const TweenHandle& SetUpdate(bool unscaled) const;
    const TweenHandle& SetEase(Ease ease) const;
    /// Seconds of waiting before the tween starts moving.
    const TweenHandle& SetDelay(float seconds) const;
    /// Runs once, on the main thread, in the frame the tween reaches its end value.
    /// Replaces an earlier callback.
    const TweenHandle& OnComplete(std::function<void()> callback) const;

    uint64_t Id() const { return id; }
    bool operator==(const TweenHandle&) const = default;

private:
    uint64_t id = 0;
};

} // namespace engine
