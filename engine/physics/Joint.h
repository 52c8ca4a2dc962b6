// Joint: holds a body to another body (or to a fixed point in the world when
// `connectedBody` is none). Put it on an object with a Rigidbody. Enough for ragdolls:
// parts joined this way are dragged along when one of them is moved.
//
// `anchor` and `axis` are in the joint object's local space. Where the anchor sits on the
// connected body is fixed when the joint is first built, from the bodies' poses at that
// moment (connectedAnchor). A joint whose connected body is destroyed stops acting.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/physics/detail/PhysicsLink.h"

namespace engine {

class Rigidbody;
class FieldReader;

/// What the physics world builds for a joint.
struct JointDescription {
    enum class Kind { Fixed, Hinge, ConeTwist };
    Kind kind = Kind::Fixed;
    Vector3 swingAxis{0, 1, 0};       ///< cone-twist: local axis of the first swing limit
    bool useLimits = false;           ///< hinge
    float minAngle = 0, maxAngle = 0; ///< hinge limits, degrees
    float twistLimit = 0, swing1Limit = 0, swing2Limit = 0; ///< cone-twist, degrees
};

class Joint : public Component {
public:
    Joint() = default;
    /// Copies the settings and the captured connected anchor; the copy is not built yet.
    Joint(const Joint& other);
    ~Joint() override;

    Rigidbody* connectedBody() const;
    /// True when a connected body was set and has since been destroyed: the joint stops acting.
    bool ConnectedBodyDestroyed() const;
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchorValue; }
    void SetAnchor(const Vector3& a);
    Vector3 axis() const { return axisValue; }
    void SetAxis(const Vector3& a);
    /// Whether the two joined bodies collide with each other (default: they do not).
    bool enableCollision() const { return collide; }
    void SetEnableCollision(bool value);
    /// The anchor on the connected body, in its local space (world space without one).
    Vector3 connectedAnchor() const { return slot.connectedAnchor; }
    /// True once the physics world has built the joint.
    bool IsBuilt() const;

    virtual JointDescription Describe() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

protected:
    void Changed();
    /// Reads the fields every joint has (connectedBody, anchor, axis, enableCollision).
    static void ReadCommon(Joint& joint, FieldReader& reader);

private:
    Ref<Rigidbody> connected;
    Vector3 anchorValue{0, 0, 0};
    Vector3 axisValue{1, 0, 0};
    bool collide = false;
    // Filled while registered with the physics world; holds the frame on the connected
    // body, captured at the first build.
    detail::JointLink slot;
};

} // namespace engine
