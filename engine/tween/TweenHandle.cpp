/*
 * Forwards calls to the current TweenRunner by id, holding no pointer to the tween, so a handle
 * may outlive it; without a runner the setters still return the handle, which keeps chains
 * working.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenRunner.h"

namespace engine {

bool TweenHandle::IsActive() const {
    TweenRunner* runner = TweenRunner::Current();
    return id != 0 && runner && runner->Find(id);
}

void TweenHandle::Kill(bool complete) const {
    if (TweenRunner* runner = TweenRunner::Current()) runner->Kill(id, complete);
}

const TweenHandle& TweenHandle::SetUpdate(bool unscaled) const {
    if (TweenRunner* runner = TweenRunner::Current()) runner->SetUpdate(id, unscaled);
    return *this;
}

const TweenHandle& TweenHandle::SetEase(Ease ease) const {
    if (TweenRunner* runner = TweenRunner::Current()) runner->SetEase(id, ease);
    return *this;
}

const TweenHandle& TweenHandle::SetDelay(float seconds) const {
    if (TweenRunner* runner = TweenRunner::Current()) runner->SetDelay(id, seconds);
    return *this;
}

const TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) const {
    // The runner drops the callback if the tween has already ended, so it has to be set before
    // then.
    if (TweenRunner* runner = TweenRunner::Current()) runner->SetOnComplete(id, std::move(callback));
    return *this;
}

} // namespace engine
