// Window: the SDL window of a windowed run with its OpenGL 3.3 core context (vsync on),
// and the pointer state its events produce (mouse and touch, pixels, origin bottom-left).
// The window is resizable; F11 or Alt+Enter switches it between a window and fullscreen.
// SDL stays inside this module's .cpp files.
#pragma once

#include "engine/input/Input.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Window {
public:
    /// Opens a resizable window of `width` x `height` with a current GL context, or returns
    /// none with the reason in `error`.
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Reads every pending event: pointer, resize, close.
    void PumpEvents();
    /// True once the user asked to close the window (or the process got an interrupt).
    bool CloseRequested() const;
    /// The pointer for this frame. A press that began since the last call is reported
    /// (`pressed`) even when it was released again, so a quick tap is never lost.
    PointerState TakePointer();

    /// False while the window has lost the input focus or is minimised (or hidden, as a
    /// browser tab is), and for the frame after it was out of sight even when it is back by
    /// then, so a quick switch away is never missed. A window starts focused: only the
    /// window system's events change it (a display without a window manager never sends them).
    bool HasFocus() const;

    int DrawableWidth() const;
    int DrawableHeight() const;
    void Resize(int width, int height);
    void SwapBuffers();

    /// Fullscreen on the window's display at the desktop's resolution, or back to the window
    /// it was. False (and no change) when the platform refuses.
    bool SetFullscreen(bool fullscreen);
    bool IsFullscreen() const;
    /// The game's keys pressed since the last call, in order (F11 and Alt+Enter are the
    /// window's own and never appear here).
    std::vector<KeyCode> TakeKeyPresses();

private:
    Window();
    struct Impl;
    std::unique_ptr<Impl> impl;
};

/// The InputSource of a windowed run: the window's pointer, polled once per frame.
class SdlInputSource : public InputSource {
public:
    explicit SdlInputSource(Window& w) : window(w) {}
    PointerState Poll() override { return window.TakePointer(); }

private:
    Window& window;
};

} // namespace engine
