// Pointer input: position in pixels (origin bottom-left) and the primary button.
// A frame reads one PointerState from the runtime's InputSource (SDL in a window, a
// script or a recorded trace in headless runs).
#pragma once

#include "engine/core/MathTypes.h"

#include <memory>

namespace engine {

struct PointerState {
    Vector2 position{0, 0}; // pixels, origin bottom-left
    bool held = false;      // primary button or a touching finger
    bool operator==(const PointerState&) const = default;
};

/// Supplies the pointer state of each frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Called once at the start of every frame.
    virtual PointerState Poll() = 0;
};

/// A source that repeats whatever was last set: tests and the autoplay bot drive it.
class ScriptedInputSource : public InputSource {
public:
    void Set(const PointerState& s) { state = s; }
    void SetPosition(Vector2 p) { state.position = p; }
    void SetHeld(bool held) { state.held = held; }
    PointerState Poll() override { return state; }

private:
    PointerState state;
};

/// The input of the current frame, as kept by the runtime.
struct InputState {
    PointerState current;
    PointerState previous;
    void BeginFrame(const PointerState& polled) {
        previous = current;
        current = polled;
    }
};

/// Static reads of the current frame's input.
class Input {
public:
    /// Pointer position in pixels, origin bottom-left (z is 0).
    static Vector3 mousePosition();
    /// Button 0 (the primary button / touch) held this frame.
    static bool GetMouseButton(int button);
    /// Pressed this frame (not held last frame).
    static bool GetMouseButtonDown(int button);
    /// Released this frame.
    static bool GetMouseButtonUp(int button);
    /// 1 while a pointer is held, else 0.
    static int touchCount();
};

} // namespace engine
