/*
 * Owns the tweens and moves them once per frame from PostLateUpdate. Advance consumes the delay,
 * adds the frame's delta, and either applies the eased value or calls Finish. Callbacks may add or
 * kill tweens in the middle of a pass, so ending a tween just sets its done flag, and records are
 * erased after the loop. Lookups by id skip done records, which makes late calls on an ended tween
 * harmless.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/core/CoreContext.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <tweeny.h>

namespace engine {

namespace {

// Progress runs from 0 to 1 over this many tweeny duration units; the eased value is read
// by seeking, so the frame's own delta (a float) sets the progress, not an integer step.
constexpr uint32_t kCurveUnits = 10000;
// Frame deltas summed in float fall a hair short of the duration; a tween of N frames still
// ends on frame N.
constexpr float kEndTolerance = 1e-4f;

// A template because tweeny gives its easings distinct types; the resulting tween type is the
// same, so a Record can hold any curve.
template <class E> tweeny::tween<float> MakeCurve(E easing) {
    return tweeny::from(0.0f).to(1.0f).during(kCurveUnits).via(easing);
}

tweeny::tween<float> CurveFor(Ease ease) {
    using tweeny::easing;
    switch (ease) {
    case Ease::Linear:
        return MakeCurve(easing::linear);
    case Ease::InQuad:
        return MakeCurve(easing::quadraticIn);
    case Ease::OutQuad:
        return MakeCurve(easing::quadraticOut);
    case Ease::InOutQuad:
        return MakeCurve(easing::quadraticInOut);
    case Ease::InCubic:
        return MakeCurve(easing::cubicIn);
    case Ease::OutCubic:
        return MakeCurve(easing::cubicOut);
    case Ease::InOutCubic:
        return MakeCurve(easing::cubicInOut);
    case Ease::InSine:
        return MakeCurve(easing::sinusoidalIn);
    case Ease::OutSine:
        return MakeCurve(easing::sinusoidalOut);
    case Ease::InOutSine:
        return MakeCurve(easing::sinusoidalInOut);
    case Ease::InBack:
        return MakeCurve(easing::backIn);
    case Ease::OutBack:
        return MakeCurve(easing::backOut);
    case Ease::InOutBack:
        return MakeCurve(easing::backInOut);
    case Ease::OutBounce:
        return MakeCurve(easing::bounceOut);
    case Ease::OutElastic:
        return MakeCurve(easing::elasticOut);
    }
    // Reached when the enum holds a value outside the cases above.
    return MakeCurve(easing::linear);
}

} // namespace

struct TweenRunner::Record {
    uint64_t id = 0;
    // Kept as an id and looked up before use, so a destroyed target is noticed without touching
    // its memory.
    ObjectId target;
    float duration = 0;
    float delay = 0;
    float elapsed = 0;
    bool unscaled = false;
    bool done = false; // completed or killed: removed after the current pass
    tweeny::tween<float> curve = CurveFor(Ease::Linear);
    Apply apply;
    std::function<void()> onComplete;
};

TweenRunner::TweenRunner() = default;
// Defined here because destroying the records needs the complete Record type.
TweenRunner::~TweenRunner() = default;

TweenRunner* TweenRunner::Current() {
    CoreContext* rt = CoreContext::TryCurrent();
    return rt ? &rt->GetOrAdd<TweenRunner>() : nullptr;
}

uint64_t TweenRunner::Add(const Object* target, float duration, Apply apply) {
    auto r = std::make_unique<Record>();
    r->id = nextId++;
    r->target = target ? target->Id() : ObjectId{};
    r->duration = std::max(0.0f, duration);
    r->apply = std::move(apply);
    uint64_t id = r->id;
    // Records live on the heap, so a Record reference stays valid when this vector grows during a
    // callback.
    tweens.push_back(std::move(r));
    return id;
}

TweenRunner::Record* TweenRunner::Find(uint64_t id) {
    for (auto& r : tweens)
        if (r->id == id && !r->done) return r.get();
    return nullptr;
}

void TweenRunner::Finish(Record& r) {
    // Set before the callback runs, so a callback that kills its own tween finds nothing and
    // cannot finish it twice.
    r.done = true;
    if (!Object::Find(r.target)) return; // the target went away: end quietly
    // Writes progress 1 directly instead of reading the curve, so time beyond the duration does
    // not affect the end value.
    r.apply(1.0f);
    if (!r.onComplete) return;
    // Moving the callback out lets it start new tweens (or kill this one) safely.
    std::function<void()> callback = std::move(r.onComplete);
    // An exception let through here would cut the pass short and leave the remaining tweens
    // unmoved for the frame.
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween completion callback: ") + e.what());
    } catch (...) {
        Log::Error("Unknown exception in a tween completion callback");
    }
}

void TweenRunner::Kill(uint64_t id, bool complete) {
    Record* r = Find(id);
    if (!r) return;
    if (complete)
        Finish(*r);
    else
        r->done = true;
}

int TweenRunner::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    // Ids are gathered first because completing a tween can run a callback that adds tweens, which
    // would invalidate an iterator over the vector.
    std::vector<uint64_t> ids;
    for (auto& r : tweens)
        if (!r->done && r->target == target->Id()) ids.push_back(r->id);
    for (uint64_t id : ids)
        Kill(id, complete);
    return static_cast<int>(ids.size());
}

int TweenRunner::ActiveCount() const {
    return static_cast<int>(
        std::count_if(tweens.begin(), tweens.end(), [](const auto& r) { return !r->done; }));
}

void TweenRunner::SetUpdate(uint64_t id, bool unscaled) {
    if (Record* r = Find(id)) r->unscaled = unscaled;
}

void TweenRunner::SetEase(uint64_t id, Ease ease) {
    // Elapsed time is kept, so a change midway makes the value jump: at half progress, Linear to
    // InQuad goes from 0.5 to 0.25.
    if (Record* r = Find(id)) r->curve = CurveFor(ease);
}

void TweenRunner::SetDelay(uint64_t id, float seconds) {
    if (Record* r = Find(id)) r->delay = std::max(0.0f, seconds);
}

void TweenRunner::SetOnComplete(uint64_t id, std::function<void()> callback) {
    if (Record* r = Find(id)) r->onComplete = std::move(callback);
}

void TweenRunner::Advance(Record& r, float scaledDt, float unscaledDt) {
    if (!Object::Find(r.target)) {
        r.done = true;
        return;
    }
    float dt = r.unscaled ? unscaledDt : scaledDt;
    if (r.delay > 0) {
        // The rest of the frame goes to the motion: a delay of 0.02 with dt 0.05 leaves 0.03 for
        // elapsed.
        float used = std::min(r.delay, dt);
        r.delay -= used;
        dt -= used;
        if (r.delay > 0) return;
    }
    r.elapsed += dt;
    // A zero duration also ends here on its first step, before the division below.
    if (r.elapsed >= r.duration - kEndTolerance) {
        Finish(r);
        return;
    }
    float eased = r.curve.seek(r.elapsed / r.duration, true);
    if (!r.apply(eased)) r.done = true;
}

void TweenRunner::PostLateUpdate() {
    const TimeState& t = CoreContext::Current().time;
    // Tweens added by callbacks during this pass start moving next frame.
    size_t count = tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // Indexing is needed since callbacks can grow the vector. With three tweens at the start,
        // one added at index 3 waits for the next pass.
        Record* r = tweens[i].get();
        if (!r->done) Advance(*r, t.deltaTime, t.unscaledDeltaTime);
    }
    tweens.erase(std::remove_if(tweens.begin(), tweens.end(), [](const auto& r) { return r->done; }),
                 tweens.end());
}

} // namespace engine
