// WindowPresence: whether the window is in front of the player, from the window system's focus
// and visibility events, read once per frame. A switch away and back that both arrive between
// two frames still counts as away for the frame that reads them: a hidden browser tab draws no
// frames at all, so its "hidden" and its "shown" reach the window together when it returns,
// and the game must still get to pause the level.
#pragma once

namespace engine {

class WindowPresence {
public:
    /// The events of a new frame follow: an absence seen in the last frame is over.
    void BeginPump() { awaySincePump = false; }
    void FocusLost() {
        focused = false;
        awaySincePump = true;
    }
    void FocusGained() { focused = true; }
    /// Minimised, or hidden (a browser tab the player switched away from).
    void Hidden() {
        shown = false;
        awaySincePump = true;
    }
    /// Restored, maximised or shown again.
    void Shown() { shown = true; }

    /// True while the window has the focus and is shown, and was not away since the last pump.
    /// A window starts in front: only the window system's events change it.
    bool InFront() const { return focused && shown && !awaySincePump; }

private:
    bool focused = true;
    bool shown = true;
    bool awaySincePump = false;
};

} // namespace engine
