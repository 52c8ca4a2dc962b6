// A tap on a UI button through the pointer, the way a finger does it: rest over the
// button, press, release. One step per frame; the release is what clicks.
#pragma once

#include "engine/core/MathTypes.h"

namespace engine {
class Button;
class ScriptedInputSource;
} // namespace engine

namespace game {

class ButtonTap {
public:
    /// Starts a tap at the centre of the button's screen rectangle.
    void Start(const engine::Button& button);
    /// Sets this frame's pointer; false once the tap has ended (the pointer is then up).
    bool Step(engine::ScriptedInputSource& pointer);
    bool Running() const { return step >= 0; }

    /// The centre of a button's screen rectangle in pixels (origin bottom-left).
    static engine::Vector2 CentreOf(const engine::Button& button);

private:
    engine::Vector2 at{0, 0};
    int step = -1;
};

} // namespace game
