// Makes a lifted object rise at a constant speed, or, on a balloon, keeps the balloon on
// the part it hangs from. A lifted enemy or prop that has risen out of the top of the view
// or been left behind the camera is switched off (with its balloons): it never comes back
// into sight.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class FlyProxy : public engine::Behaviour {
    ENGINE_COMPONENT(FlyProxy)
public:
    FlyProxy() = default;

    /// For a balloon: the part it hangs on.
    engine::Ref<engine::Transform> contactPos;
    /// For a balloon: its depth offset from that part.
    float offsetZ = 0;
    /// Rise speed, raised as balloons are added.
    float upSpeed = 0.8f;

    float UpForce() const { return upForce; }

    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(contactPos); }

private:
    void SwitchOffOutOfSight();

    float upForce = 1;
    bool reportedNoBody = false;
};

} // namespace game
