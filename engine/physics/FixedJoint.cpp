/*
 * Describes the joint by its kind alone, so only the common joint fields are read.
 */
#include "engine/physics/FixedJoint.h"

namespace engine {

JointDescription FixedJoint::Describe() const {
    JointDescription d;
    d.kind = JointDescription::Kind::Fixed;
    return d;
}

void FixedJoint::Read(FixedJoint& joint, FieldReader& reader) {
    ReadCommon(joint, reader);
}

} // namespace engine
