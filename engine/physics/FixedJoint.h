// FixedJoint: keeps two bodies in the pose they had relative to each other when it was built.
#pragma once

#include "engine/physics/Joint.h"

namespace engine {

class FixedJoint : public Joint {
    ENGINE_COMPONENT(FixedJoint)
public:
    JointDescription Describe() const override;
    static void Read(FixedJoint& joint, FieldReader& reader);
};

} // namespace engine
