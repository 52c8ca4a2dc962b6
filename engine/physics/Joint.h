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

namespace engine {

class Rigidbody;
class FieldReader;
struct JointSlot;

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
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchorValue; }
    void SetAnchor(const Vector3& a);
    Vector3 axis() const { return axisValue; }
    void SetAxis(const Vector3& a);
    /// Whether the two joined bodies collide with each other (default: they do not).
    bool enableCollision() const { return collide; }
    void SetEnableCollision(bool value);
    /// The anchor on the connected body, in its local space (world space without one).
    Vector3 connectedAnchor() const { return connectedAnchorValue; }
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
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    Ref<Rigidbody> connected;
    Vector3 anchorValue{0, 0, 0};
    Vector3 axisValue{1, 0, 0};
    bool collide = false;
    // The frame on the connected body, captured at the first build.
    bool frameCaptured = false;
    Vector3 connectedAnchorValue{0, 0, 0};
    Quaternion connectedRotation{1, 0, 0, 0};
    JointSlot* slot = nullptr;
};

} // namespace engine
