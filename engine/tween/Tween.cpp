/*
 * Turns a property change into a closure that maps eased progress to a value, and hands it to the
 * current TweenRunner. The start value is read when the tween is made, so a later delay does not
 * refresh it. The closures hold a Ref and return false once the target is gone, which ends the
 * tween.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {

TweenHandle Start(const Object* target, float duration, TweenRunner::Apply apply) {
    TweenRunner* runner = TweenRunner::Current();
    // An empty handle has id 0, which no tween uses, so chained calls on it do nothing.
    if (!runner || !target) return {};
    return TweenHandle(runner->Add(target, duration, std::move(apply)));
}

} // namespace

TweenHandle Tween::LocalMove(Transform* target, const Vector3& to, float duration) {
    if (!target) return {};
    Vector3 from = target->localPosition();
    Ref<Transform> ref(target);
    return Start(target, duration, [ref, from, to](float p) {
        Transform* t = ref.Get();
        if (!t) return false;
        // Progress may pass 1 with the Back and Elastic curves, so the value can overshoot: from 2
        // to 10, p = 1.1 gives 10.8.
        t->SetLocalPosition(from + (to - from) * p);
        return true;
    });
}

TweenHandle Tween::Scale(Transform* target, float to, float duration) {
    if (!target) return {};
    Vector3 from = target->localScale();
    Vector3 end(to, to, to);
    Ref<Transform> ref(target);
    return Start(target, duration, [ref, from, end](float p) {
        Transform* t = ref.Get();
        if (!t) return false;
        t->SetLocalScale(from + (end - from) * p);
        return true;
    });
}

TweenHandle Tween::Fade(CanvasGroup* target, float to, float duration) {
    if (!target) return {};
    float from = target->alpha;
    Ref<CanvasGroup> ref(target);
    return Start(target, duration, [ref, from, to](float p) {
        CanvasGroup* g = ref.Get();
        if (!g) return false;
        g->alpha = from + (to - from) * p;
        return true;
    });
}

int Tween::Kill(const Object* target, bool complete) {
    TweenRunner* runner = TweenRunner::Current();
    return runner ? runner->KillTarget(target, complete) : 0;
}

int Tween::ActiveCount() {
    TweenRunner* runner = TweenRunner::Current();
    return runner ? runner->ActiveCount() : 0;
}

} // namespace engine
