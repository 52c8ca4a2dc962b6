/*
 * Plays a tap over three frames: Start fixes the point, then one Step call per frame hovers,
 * presses and releases there.
 */
#include "game/autoplay/ButtonTap.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace game {

engine::Vector2 ButtonTap::CentreOf(const engine::Button& button) {
    const auto* rect = button.gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return engine::Vector2(0, 0);
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite: (100, 40) and (300, 100) give (200, 70).
    return engine::Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
}

void ButtonTap::Start(const engine::Button& button) {
    at = CentreOf(button);
    step = 0;
}

bool ButtonTap::Step(engine::ScriptedInputSource& pointer) {
    switch (step) {
    case 0: pointer.Set({at, false}); break; // over the button, not yet down
    case 1: pointer.Set({at, true}); break;  // press
    case 2: pointer.Set({at, false}); break; // release: the click
    // The fourth call leaves the pointer as released and makes Running false.
    default: step = -1; return false;
    }
    ++step;
    return true;
}

} // namespace game
