/*
 * Mouse and finger events both end up in one shared PointerState, converted by ToPixels with the
 * sizes from SetSizes, so the sizes should be set before events are fed in. Press latches the
 * start of a press, and Take copies the state out and clears that latch, leaving position and held
 * as they are.
 */
#include "engine/platform/PointerTracker.h"

namespace engine {

void PointerTracker::SetSizes(int ww, int wh, int pw, int ph) {
    windowW = ww > 0 ? ww : 1;
    windowH = wh > 0 ? wh : 1;
    pixelW = pw > 0 ? pw : 1;
    pixelH = ph > 0 ? ph : 1;
}

// In an 800x600 window with a 1600x1200 drawable, (100, 50) becomes (200, 1200 - 100) = (200,
// 1100).
Vector2 PointerTracker::ToPixels(float x, float y) const {
    return {x * float(pixelW) / float(windowW), float(pixelH) - y * float(pixelH) / float(windowH)};
}

void PointerTracker::Press(bool down) {
    if (down && !state.held) pressedSinceTake = true;
    state.held = down;
}

void PointerTracker::MouseMove(float x, float y) {
    state.position = ToPixels(x, y);
}

void PointerTracker::MouseButton(bool down, float x, float y) {
    state.position = ToPixels(x, y);
    Press(down);
}

void PointerTracker::FingerDown(int64_t id, float nx, float ny) {
    if (fingerDown) return; // a second finger does not move the pointer
    fingerDown = true;
    finger = id;
    state.position = ToPixels(nx * float(windowW), ny * float(windowH));
    Press(true);
}

void PointerTracker::FingerMove(int64_t id, float nx, float ny) {
    if (!fingerDown || id != finger) return;
    state.position = ToPixels(nx * float(windowW), ny * float(windowH));
}

void PointerTracker::FingerUp(int64_t id, float nx, float ny) {
    if (!fingerDown || id != finger) return;
    // Must run before fingerDown is cleared, since FingerMove ignores events while no finger is
    // down.
    FingerMove(id, nx, ny);
    fingerDown = false;
    Press(false);
}

PointerState PointerTracker::Take() {
    PointerState s = state;
    s.pressed = pressedSinceTake;
    pressedSinceTake = false;
    return s;
}

} // namespace engine
