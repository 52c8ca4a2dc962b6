// Engine hook that lets the social SDK layer finish its work on later frames.
#pragma once

#include "engine/core/Subsystem.h"

namespace game {

class SocialSdkFrameHook : public engine::Subsystem {
public:
    /// After LateUpdate of every frame: hands the frame number to the social SDK layer.
    void PostLateUpdate() override;
};

} // namespace game
