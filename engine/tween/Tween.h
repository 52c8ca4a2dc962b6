// Tween: the factory of property tweens (move a local position, scale uniformly, fade a
// canvas group). Each tween captures its start value when it is made and reaches its end
// value after `duration` seconds of game time (or unscaled time after SetUpdate(true)).
// A tween whose target is destroyed ends quietly: no value is written, no callback runs.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;
class CanvasGroup;
class Object;

class Tween {
public:
    /// Moves `target`'s local position to `to`.
    static TweenHandle LocalMove(Transform* target, const Vector3& to, float duration);
    /// Scales `target` to (to, to, to).
    static TweenHandle Scale(Transform* target, float to, float duration);
    /// Fades `target`'s alpha to `to`.
    static TweenHandle Fade(CanvasGroup* target, float to, float duration);
    /// Kills every tween of `target` (without completing them); returns how many.
    static int Kill(const Object* target, bool complete = false);
    /// Number of running tweens (tests, diagnostics).
    static int ActiveCount();
};

} // namespace engine
