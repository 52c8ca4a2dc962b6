// The one owner of the game's time scale: a set of pause reasons. Game time runs (scale 1)
// while no reason is held and stands still (scale 0) while any is; battle delays, physics
// and movement stop with it, window animations (unscaled time) go on.
#pragma once

#include "game/core/PauseReason.h"
#include "game/core/Singleton.h"

#include <cstdint>

namespace game {

class PauseMgr : public Singleton<PauseMgr> {
public:
    void Init() {}
    void Clear() {}

    /// Holds `reason` (holding it twice is holding it once) and stops the game; a hold
    /// sets the scale to 0 again even when the reason was held already.
    void Hold(PauseReason reason) { Set(reason, true); }
    /// Ends `reason`; the game runs again only when no other reason is held.
    void Release(PauseReason reason) { Set(reason, false); }
    void Set(PauseReason reason, bool held);
    /// The path of every "the app is shown / hidden" signal (the platform's hidden-app
    /// callback, the window's focus): `source` is held while the app is not shown. The
    /// moment the app goes out of sight the hidden step runs (it opens the pause window
    /// over a level being played), so coming back never resumes play by itself.
    void SetShown(PauseReason source, bool shown);
    /// What to do when the app goes out of sight; set once by the game's wiring (none: nothing).
    static void SetHiddenStep(void (*step)()) { hiddenStep = step; }

    bool Holds(PauseReason reason) const { return (held & Bit(reason)) != 0; }
    /// True while any reason is held.
    bool IsPaused() const { return held != 0; }
    /// True while a reason other than `reason` is held.
    bool HoldsOtherThan(PauseReason reason) const { return (held & ~Bit(reason)) != 0; }
    /// The held reasons as bits of PauseReason.
    uint32_t Reasons() const { return held; }

    /// Follows the engine's report of the window's focus (once per frame): FocusLost is
    /// held while the game's window has no focus or is minimised.
    void WatchFocus();

private:
    friend class Singleton<PauseMgr>;
    PauseMgr() = default;
    static uint32_t Bit(PauseReason reason) { return static_cast<uint32_t>(reason); }
    void Apply() const;

    uint32_t held = 0;
    bool lastFocus = true;
    static inline void (*hiddenStep)() = nullptr;
};

} // namespace game
