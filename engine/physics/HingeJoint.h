// HingeJoint: lets the body turn about `axis` through `anchor` only, optionally between
// two angles (degrees, relative to the pose at build time).
#pragma once

#include "engine/physics/Joint.h"

namespace engine {

struct JointLimits {
    float min = 0; ///< degrees
    float max = 0; ///< degrees
};

class HingeJoint : public Joint {
    ENGINE_COMPONENT(HingeJoint)
public:
    bool useLimits() const { return limitsOn; }
    void SetUseLimits(bool value);
    JointLimits limits() const { return limitValues; }
    /// min above max is swapped.
    void SetLimits(const JointLimits& l);
    JointDescription Describe() const override;
    static void Read(HingeJoint& joint, FieldReader& reader);

private:
    bool limitsOn = false;
    JointLimits limitValues;
};

} // namespace engine
