// The physics world's private side: the Bullet world and the records of what is registered
// with it. Its work is split by stage, one file each:
//   BodyRegistry.cpp      components registering and leaving, record ownership
//   BodyBuilder.cpp       which body each collider belongs to; building bodies' shapes
//   BodySync.cpp          moved transforms into Bullet, the step, poses back out
//   ContactCollector.cpp  touching pairs and their contacts after a step
//   RayQuery.cpp          ray casts
//   JointBuilder.cpp      building and removing joints' constraints
//   PhysicsValidate.cpp   the records' invariants, for the validate build
// See PhysicsWorld.h for what the world promises.
#pragma once

#include "engine/core/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/detail/BulletWorld.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsEntries.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine::detail {

/// Bullet's pools of contact manifolds and pair algorithms. Its defaults (4096 of each)
/// are built when the world is made, every page of some four megabytes written, which took
/// a tenth of a short run's start; the busiest level holds about 110 manifolds and 200 pairs
/// at once. Past a pool's size Bullet takes more from the heap, so nothing is ever short.
inline btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

struct PhysicsWorldImpl {
    btDefaultCollisionConfiguration config{PoolSizes()};
    EngineDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    EngineDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<PhysicsBody>> bodies;     // registration order
    std::vector<std::unique_ptr<ColliderSlot>> colliders; // registration order
    std::vector<std::unique_ptr<JointSlot>> joints;       // registration order
    std::unordered_map<const GameObject*, PhysicsBody*> bodyByObject;
    std::vector<PhysicsBody*> writeOrder; // parents before children
    ContactTracker tracker;
    std::vector<Touch> touches;
    uint32_t nextSerial = 1;
    uint32_t nextBodySerial = 1;
    bool structureDirty = false;
    bool jointsPending = false;
    // Change tracking (BodySync.cpp): the records on each followed transform, and the
    // records a Sync looks at, those on or below a transform that changed.
    std::unordered_map<const Transform*, std::unique_ptr<TransformFollower>> followers;
    std::vector<Transform*> changed;
    std::vector<const Transform*> walk;
    std::vector<PhysicsBody*> movedBodies;     // registration order
    std::vector<ColliderSlot*> movedColliders; // registration order

    PhysicsWorldImpl();
    ~PhysicsWorldImpl();

    /// The records' invariants (PhysicsValidate.cpp).
    void Validate() const;
    void ValidateFollowers() const;

    // ---- registration (BodyRegistry.cpp): the components call these while enabled ----

    /// Fills `link` unless the object already has a registered body (logged).
    void Register(Rigidbody& r, BodyLink& link, const Vector3& velocity, const Vector3& angularVelocity);
    void Unregister(PhysicsBody& b);
    void SettingsChanged(PhysicsBody& b);
    /// The body's drag, axis factors, gravity and sweep, from its component.
    void ApplySettings(PhysicsBody& b);
    void Register(Collider& c, ColliderLink& link);
    void Unregister(ColliderSlot& s);
    void ShapeChanged(ColliderSlot& s);
    void Register(Joint& j, JointLink& link);
    void Unregister(JointSlot& s);
    void JointChanged(JointSlot& s);

    // ---- sleeping ------------------------------------------------------------------

    void WakeAround(const btCollisionObject& o) {
        btVector3 lo, hi;
        o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
        WakeCallback cb;
        broadphase.aabbTest(lo, hi, cb);
    }
    static void Wake(PhysicsBody* b) {
        if (b && b->inWorld && b->dynamic) b->rb->activate(true);
    }
    /// Takes the body out of the Bullet world, waking what lay around it.
    void TakeOut(PhysicsBody& b) {
        WakeAround(*b.rb);
        world.removeRigidBody(b.rb.get());
        b.inWorld = false;
    }

    static int LayerBit(int layer) { return static_cast<int>(1u << std::clamp(layer, 0, 31)); }
    int LayerMaskOf(int layer) const;

    // ---- ownership and shapes (BodyBuilder.cpp) --------------------------------------

    PhysicsBody* FindOwner(const Collider& c) const;
    void DestroyOwnObject(ColliderSlot& s);
    void DetachPart(ColliderSlot& s);
    void UpdateOwnership(ColliderSlot& s);
    void CreateOwnObject(ColliderSlot& s);
    void SetMassProperties(PhysicsBody& b);
    btTransform BodyPose(const PhysicsBody& b) const;
    void BuildBodyShape(PhysicsBody& b);
    void RebuildBody(PhysicsBody& b);
    void SortWriteOrder();
    void Restructure();

    // ---- synchronisation and stepping (BodySync.cpp) ---------------------------------

    void Follow(const Transform* t, PhysicsBody* b, ColliderSlot* s);
    void Unfollow(const Transform* t, const PhysicsBody* b, const ColliderSlot* s);
    void Queue(PhysicsObject* o);
    void QueueBelow(const Transform& t);
    /// Takes the transforms' change list into movedBodies and movedColliders.
    void CollectMoved();
    bool PartsChanged(PhysicsBody& b);
    void PushBody(PhysicsBody& b);
    void PushCollider(ColliderSlot& s);
    void Sync();
    void ClearFrozenSpin();
    /// Whether every record below `top` is current once the write-back is done.
    bool CurrentBelow(const Transform& top);
    bool WritesBackQuietly(const PhysicsBody& b);
    void WriteBack();
    void Step(float dt);

    // ---- contacts (ContactCollector.cpp) ----------------------------------------------

    /// The collider a Bullet object (and compound child `index`) stands for, or nullptr.
    ColliderSlot* SlotOf(PhysicsObject* o, int index) const {
        if (!o) return nullptr;
        if (o->kind == PhysicsObject::Kind::Collider) return static_cast<ColliderSlot*>(o);
        auto* b = static_cast<PhysicsBody*>(o);
        if (b->parts.empty()) return nullptr;
        if (!b->compound) return b->parts[0];
        if (index < 0 || index >= static_cast<int>(b->parts.size())) return nullptr;
        return b->parts[static_cast<size_t>(index)];
    }

    struct RawTouch {
        uint64_t key;
        ColliderSlot* low;
        ColliderSlot* high;
        const btPersistentManifold* manifold;
        int point; // -1: every point of the manifold
        bool lowIsBody0;
    };
    std::vector<RawTouch> raw;

    void AddRaw(ColliderSlot* s0, ColliderSlot* s1, const btPersistentManifold* m, int point);
    void CollectRaw();
    void GatherContacts(std::vector<ContactData>& out, size_t begin, size_t end) const;
    void BuildTouches();

    // ---- queries (RayQuery.cpp) --------------------------------------------------------

    std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, int layerMask, bool all);

    // ---- joints (JointBuilder.cpp) -----------------------------------------------------

    /// The record of a registered body, or nullptr.
    PhysicsBody* BodyOf(const Rigidbody* r) const;
    void RemoveConstraint(JointSlot& j);
    void TryBuildJoint(JointSlot& j);
};

} // namespace engine::detail
