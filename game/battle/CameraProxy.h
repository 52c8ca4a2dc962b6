// Turns its object about the local vertical axis toward the player's nearest target, and
// back to rest when there is none. It sits on the player's camera, so the gun below it
// turns along.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/MathTypes.h"

namespace game {

class CameraProxy : public engine::Behaviour {
    ENGINE_COMPONENT(CameraProxy)
public:
    CameraProxy() = default;

    /// Fraction of the remaining turn covered per second.
    float RotateSpeed() const { return rotateSpeed; }
    /// The yaw in degrees computed in the last frame that had a target.
    float Angle() const { return angle; }

    void Update() override;

    /// The yaw toward `target` seen from `self`, measured at the world origin between the
    /// directions to `self` and to the point level with it at the target's x; negative
    /// when the target has the smaller x. 0 when either direction has no length.
    static float YawToward(const engine::Vector3& self, const engine::Vector3& target);

private:
    float rotateSpeed = 1;
    float angle = 0;
};

} // namespace game
