/*
 * Turns the joint's limits and swing axis into a cone-twist JointDescription, and fills those same
 * fields from a FieldReader.
 */
#include "engine/physics/CharacterJoint.h"

#include "engine/assets/FieldReader.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CharacterJoint::SetSwingAxis(const Vector3& a) {
    swingAxisValue = a;
    Changed();
}

JointDescription CharacterJoint::Describe() const {
    JointDescription d;
    d.kind = JointDescription::Kind::ConeTwist;
    d.swingAxis = swingAxisValue;
    // One symmetric limit stands for the pair: the defaults -20 and 70 give max(20, 70) = 70, so
    // the twist is limited to 70 degrees either way.
    d.twistLimit = std::max(std::abs(lowTwistLimit), std::abs(highTwistLimit));
    d.swing1Limit = std::abs(swing1Limit);
    d.swing2Limit = std::abs(swing2Limit);
    return d;
}

void CharacterJoint::Read(CharacterJoint& joint, FieldReader& r) {
    ReadCommon(joint, r);
    r.Read("swingAxis", joint.swingAxisValue);
    r.Read("lowTwistLimit", joint.lowTwistLimit);
    r.Read("highTwistLimit", joint.highTwistLimit);
    r.Read("swing1Limit", joint.swing1Limit);
    r.Read("swing2Limit", joint.swing2Limit);
}

} // namespace engine
