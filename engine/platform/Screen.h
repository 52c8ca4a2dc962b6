// Screen: static reads of the output size of the current runtime, in pixels.
#pragma once

namespace engine {

class Screen {
public:
    static int width();
    static int height();
    /// Sets the output size (headless: what cameras and canvases see; windowed: the window size).
    static void SetResolution(int width, int height);
    /// True while the game is in front of the player (see Display::HasFocus); true with no runtime.
    static bool hasFocus();
};

} // namespace engine
