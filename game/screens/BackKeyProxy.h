// Relays the back key (Escape on a keyboard, the back button of a phone) to the windows:
// it closes the topmost pop-up window, as a tap on its close area would. It sits on the
// start-up object, so it lives for the whole run.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class BackKeyProxy : public engine::Behaviour {
    ENGINE_COMPONENT(BackKeyProxy)
public:
    BackKeyProxy() = default;

    void Update() override;
    /// What one press does: closes the topmost pop-up (WindowMgr::CloseTopWindow). False when
    /// there was nothing to close.
    static bool Press();
};

} // namespace game
