// PointerTracker: turns a window's mouse and touch events into the engine's pointer —
// pixels with the origin at the bottom-left, the first finger down standing for the
// mouse — and keeps a tap that starts and ends between two frames from being lost.
#pragma once

#include "engine/input/Input.h"

#include <cstdint>

namespace engine {

class PointerTracker {
public:
    /// Window size in its own coordinates and the drawable size in pixels (they differ on
    /// high-density screens).
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
    /// Mouse events, in window coordinates (origin top-left).
    void MouseMove(float x, float y);
    void MouseButton(bool down, float x, float y);
    /// Finger events, normalised to 0..1 across the window (origin top-left).
    void FingerDown(int64_t finger, float nx, float ny);
    void FingerMove(int64_t finger, float nx, float ny);
    void FingerUp(int64_t finger, float nx, float ny);

    /// The pointer for this frame: `pressed` when a press began since the last call, also
    /// one that has ended again (a tap between two frames).
    PointerState Take();

private:
    Vector2 ToPixels(float x, float y) const;
    void Press(bool down);

    PointerState state;
    bool pressedSinceTake = false;
    bool fingerDown = false;
    int64_t finger = 0;
    int windowW = 1, windowH = 1, pixelW = 1, pixelH = 1;
};

} // namespace engine
