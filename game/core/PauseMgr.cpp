#include "game/core/PauseMgr.h"

#include "engine/core/CoreContext.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

namespace game {

// A hold always writes the scale, so holding again each frame keeps the game still
// against any other writer; a release writes it only when it changes something.
void PauseMgr::Set(PauseReason reason, bool hold) {
    const uint32_t before = held;
    held = hold ? held | Bit(reason) : held & ~Bit(reason);
    if (hold || held != before) Apply();
}

void PauseMgr::SetShown(PauseReason source, bool shown) {
    const bool goesOut = !shown && !Holds(source);
    Set(source, !shown);
    if (goesOut && hiddenStep) hiddenStep();
}

void PauseMgr::WatchFocus() {
    const bool focused = engine::Screen::hasFocus();
    if (focused == lastFocus) return;
    lastFocus = focused;
    SetShown(PauseReason::FocusLost, focused);
}

void PauseMgr::Apply() const {
    if (engine::CoreContext::TryCurrent()) engine::Time::SetTimeScale(held != 0 ? 0.0f : 1.0f);
}

} // namespace game
