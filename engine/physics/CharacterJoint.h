// CharacterJoint: a ball joint for limbs. The body twists about `axis` and swings away from
// it within a cone (swing1 about `swingAxis`, swing2 about the third axis). Twist limits are
// symmetric: the larger of |lowTwistLimit| and |highTwistLimit| is used.
#pragma once

#include "engine/physics/Joint.h"

namespace engine {

class CharacterJoint : public Joint {
    ENGINE_COMPONENT(CharacterJoint)
public:
    Vector3 swingAxis() const { return swingAxisValue; }
    void SetSwingAxis(const Vector3& a);
    // Limits in degrees, read when the joint is built.
    float lowTwistLimit = -20;
    float highTwistLimit = 70;
    float swing1Limit = 40;
    float swing2Limit = 40;
    JointDescription Describe() const override;
    static void Read(CharacterJoint& joint, FieldReader& reader);

private:
    Vector3 swingAxisValue{0, 1, 0};
};

} // namespace engine
