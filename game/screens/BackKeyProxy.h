// Relays the back key (Escape on a keyboard, the back button of a phone) to the windows:
// during play it opens the pause window; otherwise it closes the topmost pop-up window, as a
// tap on its close area would (on the pause window: play goes on). It sits on the start-up
// object, so it lives for the whole run.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class BackKeyProxy : public engine::Behaviour {
    ENGINE_COMPONENT(BackKeyProxy)
public:
    BackKeyProxy() = default;

    void Update() override;
    /// What one press does (see above). False when it had nothing to open or close.
    static bool Press();
};

} // namespace game
