// Pointer input: position in pixels (origin bottom-left) and the primary button.
// A frame reads one PointerState from the runtime's InputSource (SDL in a window, a
// script or a recorded trace in headless runs). A press that began during a frame counts
// in it even when it also ended there (a quick tap), so no tap is lost between frames.
// Key presses (see KeyCode) reach a frame from the window or a test; input traces hold
// the pointer only.
#pragma once

#include "engine/core/CurrentInstance.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <memory>

namespace engine {

struct PointerState {
    Vector2 position{0, 0}; // pixels, origin bottom-left
    bool held = false;      // primary button or a touching finger, as the frame ends
    /// A press began during the frame: with `held` false it was also released in it (a
    /// tap); with `held` true after a held frame, the button was let go and pressed again.
    /// A source may leave it false for a plain press (held after a frame not held).
    bool pressed = false;
    bool operator==(const PointerState&) const = default;
};

/// The keys the game reacts to; each platform maps its own keys onto them.
enum class KeyCode : uint8_t {
    Escape, ///< Escape on a keyboard, the back button of a phone
};

/// Supplies the pointer state of each frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Called once at the start of every frame.
    virtual PointerState Poll() = 0;
};

/// A source that repeats whatever was last set: tests and the autoplay bot drive it. A
/// press given with `pressed` (Tap) counts for the next frame only.
class ScriptedInputSource : public InputSource {
public:
    void Set(const PointerState& s) { state = s; }
    void SetPosition(Vector2 p) { state.position = p; }
    void SetHeld(bool held) { state.held = held; }
    /// Pressed and released at `at` within the next frame.
    void Tap(Vector2 at) { state = {at, false, true}; }
    PointerState Poll() override {
        const PointerState s = state;
        state.pressed = false;
        return s;
    }

private:
    PointerState state;
};

/// The input of the current frame, as kept by the runtime (the current one is the running
/// runtime's).
struct InputState : CurrentInstance<InputState> {
    PointerState current;
    PointerState previous;
    /// Keys pressed since the last frame began (bits by KeyCode), and those of this frame.
    uint32_t pendingKeys = 0;
    uint32_t keysDown = 0;
    /// Counts a press for the next frame (the window's key events, or a test).
    void PressKey(KeyCode key) { pendingKeys |= KeyBit(key); }
    void BeginFrame(const PointerState& polled) {
        previous = current;
        current = polled;
        if (current.held && !previous.held) current.pressed = true;
        keysDown = pendingKeys;
        pendingKeys = 0;
    }
    static uint32_t KeyBit(KeyCode key) { return 1u << static_cast<uint32_t>(key); }
};

/// Static reads of the current frame's input.
class Input {
public:
    /// Pointer position in pixels, origin bottom-left (z is 0).
    static Vector3 mousePosition();
    /// Button 0 (the primary button / touch) held this frame, if only for part of it (a tap).
    static bool GetMouseButton(int button);
    /// A press began this frame (also one released again before the frame's end).
    static bool GetMouseButtonDown(int button);
    /// A press ended this frame (also one that began in it).
    static bool GetMouseButtonUp(int button);
    /// 1 while a pointer is held (or was, in this frame), else 0.
    static int touchCount();
    /// The key was pressed since the last frame (a press counts for one frame).
    static bool GetKeyDown(KeyCode key);
};

} // namespace engine
