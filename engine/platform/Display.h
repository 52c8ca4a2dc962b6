// Display: the size of the output in pixels. A windowed run follows the window's drawable
// size; a headless run keeps the size it was given (--width / --height), so cameras, rays
// and UI layout behave the same with and without a window.
#pragma once

#include "engine/core/Subsystem.h"

namespace engine {

class Window;

class Display : public Subsystem {
public:
    /// The current size: the window's drawable size when there is a window.
    int Width() const;
    int Height() const;
    /// Headless: the size to report. Windowed: also resizes the window.
    void SetSize(int width, int height);
    /// Whether the game is in front of the player: the window has the input focus and is
    /// not minimised (windowed), or what was last set (headless; true from the start).
    bool HasFocus() const;
    /// The focus to report where the window's is not followed (headless, or a test).
    void SetFocus(bool focused);
    /// Whether a window's focus is reported (true) or the one set by SetFocus. Runs that
    /// share a display with other windows without a player (screenshots, windowed tests)
    /// turn it off, so a window opened beside them does not pause them.
    bool followWindowFocus = true;
    /// The window of a windowed run (owned by the Engine), or nullptr.
    Window* window = nullptr;

private:
    int width = 540;
    int height = 960;
    bool focused = true;
};

} // namespace engine
