/*
 * Stores a hinge's angle limits in ascending order, whether they come from code or content, and
 * hands them to the physics world through Describe().
 */
#include "engine/physics/HingeJoint.h"

#include "engine/assets/FieldReader.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

void HingeJoint::SetUseLimits(bool value) {
    limitsOn = value;
    Changed();
}

void HingeJoint::SetLimits(const JointLimits& l) {
    limitValues = l;
    // Limits of 30 and -10 are stored as -10 and 30, so minAngle never exceeds maxAngle for
    // ordered numbers.
    if (limitValues.min > limitValues.max) std::swap(limitValues.min, limitValues.max);
    Changed();
}

JointDescription HingeJoint::Describe() const {
    JointDescription d;
    d.kind = JointDescription::Kind::Hinge;
    d.useLimits = limitsOn;
    d.minAngle = limitValues.min;
    d.maxAngle = limitValues.max;
    return d;
}

void HingeJoint::Read(HingeJoint& joint, FieldReader& r) {
    ReadCommon(joint, r);
    r.Read("useLimits", joint.limitsOn);
    std::vector<float> limits;
    if (r.Read("limits", limits)) {
        // The indexing below needs exactly two entries, so it relies on Fail not returning.
        if (limits.size() != 2) r.Fail("field \"limits\" must be 2 numbers: [min, max] in degrees");
        joint.limitValues = {std::min(limits[0], limits[1]), std::max(limits[0], limits[1])};
    }
}

} // namespace engine
