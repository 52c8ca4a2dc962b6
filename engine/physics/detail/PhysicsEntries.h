// The physics world's records of registered bodies, colliders and joints. Bullet's object
// types are only forward-declared here (its transform is a value kept in a body record);
// the module's .cpp files include Bullet itself.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/physics/detail/PhysicsLink.h"

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;
class btCollisionShape;
class btRigidBody;
class btTypedConstraint;

namespace engine {
class Collider;
class GameObject;
class Joint;
class Rigidbody;
class Transform;
} // namespace engine

namespace engine::detail {

/// What a Bullet collision object stands for (its user pointer).
struct PhysicsObject {
    enum class Kind : uint8_t { Body, Collider };
    explicit PhysicsObject(Kind k) : kind(k) {}
    Kind kind;
    bool trigger = false;
    bool dynamic = false;         ///< a body that is not kinematic
    bool queued = false;          ///< listed for a check in the Sync being prepared
    PhysicsBody* owner = nullptr; ///< the body it belongs to (a body: itself)
    GameObject* gameObject = nullptr;
};

/// A registered collider. Static solids and all triggers have their own collision
/// object; solid colliders of a body are parts of the body's shape.
struct ColliderSlot : PhysicsObject {
    ColliderSlot();
    ~ColliderSlot();
    Collider* component = nullptr;
    ColliderLink* link = nullptr;              ///< the component's tie to this record
    uint32_t serial = 0;                       ///< registration order; orders pairs and events
    bool inCompound = false;                   ///< a part of `owner`'s shape
    bool dirty = true;                         ///< ownership or shape must be rebuilt
    int layer = 0;                             ///< layer the collision filter was built with
    std::unique_ptr<btCollisionShape> shape;   ///< own object's shape
    std::unique_ptr<btCollisionObject> object; ///< own object, or none for a part
    uint64_t poseHash = 0;
    Vector3 builtScale{1, 1, 1};
};

/// A registered rigid body.
struct PhysicsBody : PhysicsObject {
    PhysicsBody();
    ~PhysicsBody();
    Rigidbody* component = nullptr;
    BodyLink* link = nullptr; ///< the component's tie to this record
    uint32_t serial = 0;      ///< registration order among bodies
    std::unique_ptr<btRigidBody> rb;
    std::unique_ptr<btCollisionShape> shape; ///< compound, single part or empty compound
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    std::vector<ColliderSlot*> parts; ///< in child-shape order
    std::vector<uint64_t> partHashes; ///< each part's pose below the body
    std::vector<Vector3> partScales;
    bool compound = false;
    bool ccdCapable = false; ///< one convex part: can be swept
    float inscribedRadius = 0;
    // Pose of the shape's frame relative to the transform (the centre of a single part),
    // set through SetShapeFrame, which keeps it as Bullet transforms both ways.
    Vector3 shapeOffset{0, 0, 0};
    Quaternion shapeRotation{1, 0, 0, 0};
    btTransform shapeFrame = btTransform::getIdentity();        ///< shape in the transform's frame
    btTransform shapeFrameInverse = btTransform::getIdentity(); ///< the transform in the shape's
    void SetShapeFrame(const Vector3& offset, const Quaternion& rotation);
    uint64_t poseHash = 0;
    int depth = 0;
    bool inWorld = false;
    bool dirty = true;
    Vector3 preStepVelocity{0, 0, 0};
    bool written = false;
    Vector3 lastPosition{0, 0, 0};
    Quaternion lastRotation{1, 0, 0, 0};
    // Bullet's pose the last write-back worked from (lastPosition and lastRotation are
    // what it gave); none after the shape's frame changed.
    btTransform lastBulletPose = btTransform::getIdentity();
    bool lastBulletPoseKnown = false;
};

/// A registered joint; `constraint` is none until both bodies are in the world.
struct JointSlot {
    JointSlot();
    ~JointSlot();
    Joint* component = nullptr;
    JointLink* link = nullptr; ///< the component's tie to this record, and its captured frame
    std::unique_ptr<btTypedConstraint> constraint;
    PhysicsBody* a = nullptr;
    PhysicsBody* b = nullptr;
    bool warned = false;
};

} // namespace engine::detail

namespace engine {

/// The physics records on one transform: its object's body and colliders, in registration
/// order. A change of the transform or of one above it sends these to the next Sync.
class TransformFollower {
public:
    detail::PhysicsBody* body = nullptr;
    std::vector<detail::ColliderSlot*> colliders;
};

} // namespace engine
