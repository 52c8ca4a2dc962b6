// Keeps balloons that touch at almost the same depth apart, and stops a balloon's spin
// when a contact ends.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class BalloonProxy : public engine::Behaviour {
    ENGINE_COMPONENT(BalloonProxy)
public:
    BalloonProxy() = default;

    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;
};

} // namespace game
