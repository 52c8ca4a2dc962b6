#include "engine/physics/PhysicsWorld.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsEntries.h"
#include "engine/physics/RayShapes.h"
#include "engine/physics/SimulationSettings.h"
#include "engine/physics/TriggerOverlap.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
btTransform Pose(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

// Bullet rounds box edges by the margin; thin boxes (a 5 cm wall) need a smaller one.
constexpr float kDefaultMargin = 0.04f;
constexpr float kMinExtent = 1e-4f;
// Rays are cut at this length so that an "infinite" cast stays finite for Bullet.
constexpr float kMaxRayLength = 1e5f;
// A nearest-hit ray longer than this is first cast this far.
constexpr float kNearRay = 32.0f;

PhysicsObject* ObjectOf(const btCollisionObject* o) {
    return static_cast<PhysicsObject*>(o->getUserPointer());
}

// A hash of a transform chain's identities and versions, from `t` up to (not including)
// `stop`. It changes whenever any transform on the way changes or is re-parented.
uint64_t PoseHash(const Transform* t, const Transform* stop = nullptr) {
    uint64_t h = 1469598103934665603ull;
    for (; t && t != stop; t = t->parent()) {
        h = (h ^ reinterpret_cast<uintptr_t>(t)) * 1099511628211ull;
        h = (h ^ t->Version()) * 1099511628211ull;
    }
    return h;
}

Vector3 AbsScale(const Transform* t) {
    return glm::abs(t->lossyScale());
}

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    float inscribedRadius = 0;
};

BuiltShape BuildShape(const ColliderShape& s, const Vector3& scale) {
    BuiltShape out;
    switch (s.kind) {
    case ColliderShape::Kind::Box: {
        Vector3 he = glm::max(glm::abs(s.size) * scale * 0.5f, Vector3(kMinExtent));
        auto box = std::make_unique<btBoxShape>(ToBt(he));
        float smallest = std::min({he.x, he.y, he.z});
        box->setMargin(std::min(kDefaultMargin, smallest * 0.25f));
        out.inscribedRadius = smallest;
        out.shape = std::move(box);
        break;
    }
    case ColliderShape::Kind::Sphere: {
        float r = std::max(std::abs(s.radius) * std::max({scale.x, scale.y, scale.z}), kMinExtent);
        out.shape = std::make_unique<btSphereShape>(r);
        out.inscribedRadius = r;
        break;
    }
    case ColliderShape::Kind::Capsule: {
        int axis = std::clamp(s.direction, 0, 2);
        float across = 0;
        for (int i = 0; i < 3; ++i)
            if (i != axis) across = std::max(across, scale[i]);
        float r = std::max(std::abs(s.radius) * across, kMinExtent);
        float cylinder = std::abs(s.height) * scale[axis] - 2 * r;
        if (cylinder <= 0)
            out.shape = std::make_unique<btSphereShape>(r);
        else if (axis == 0)
            out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        else if (axis == 1)
            out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
        else
            out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        out.inscribedRadius = r;
        break;
    }
    }
    return out;
}

// World pose of a collider's shape: its centre and its object's rotation.
btTransform ShapeWorldPose(const Collider& c, const ColliderShape& s) {
    const Transform* t = c.transform();
    return Pose(t->TransformPoint(s.center), t->rotation());
}

// Bullet multiplies the two sides' friction; the square roots make the pair's value the
// geometric mean, close to the average that content expects.
float CombinedFactor(float v) {
    return std::sqrt(std::max(v, 0.0f));
}

// Orthonormal frame whose `primary` column (0 X, 2 Z) is `axis`, with `secondary` as the
// next axis when it is not parallel.
Quaternion FrameFromAxis(Vector3 axis, Vector3 secondary, int primary) {
    if (glm::length(axis) < 1e-6f) axis = Vector3(1, 0, 0);
    axis = glm::normalize(axis);
    Vector3 other = secondary - axis * glm::dot(secondary, axis);
    if (glm::length(other) < 1e-4f) {
        Vector3 trial = std::abs(axis.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        other = trial - axis * glm::dot(trial, axis);
    }
    other = glm::normalize(other);
    glm::mat3 basis;
    if (primary == 0)
        basis = glm::mat3(axis, other, glm::cross(axis, other));
    else
        basis = glm::mat3(other, glm::cross(axis, other), axis);
    return glm::quat_cast(basis);
}

// Decides which overlapping pairs are computed at all: jointed bodies that should not
// collide, a body against its own triggers, two static solids, kinematic or static
// solids against each other, colliders of one static object, and a sleeping body against
// something that is not awake either are skipped. A skipped pair keeps its last
// contacts, so a sleeping body stays touching what it rests on.
class EngineDispatcher : public btCollisionDispatcher {
    static bool Asleep(const btCollisionObject* o) {
        return !o->isStaticOrKinematicObject() && !o->isActive();
    }

    static int Leaves(const btCollisionShape& s) {
        return s.getShapeType() == COMPOUND_SHAPE_PROXYTYPE ? static_cast<const btCompoundShape&>(s).getNumChildShapes()
                                                            : 1;
    }

public:
    using btCollisionDispatcher::btCollisionDispatcher;

    // A pair with a trigger only needs overlap, not contacts: the cheap test, when the
    // shapes allow it and every overlapping part fits in one manifold.
    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                                        btPersistentManifold* shared, ebtDispatcherQueryType type) override {
        const PhysicsObject* p0 = ObjectOf(w0->getCollisionObject());
        const PhysicsObject* p1 = ObjectOf(w1->getCollisionObject());
        const btCollisionShape& s0 = *w0->getCollisionShape();
        const btCollisionShape& s1 = *w1->getCollisionShape();
        if (type == BT_CONTACT_POINT_ALGORITHMS && p0 && p1 && (p0->trigger || p1->trigger) &&
            TriggerOverlapAlgorithm::Supports(s0) && TriggerOverlapAlgorithm::Supports(s1) &&
            Leaves(s0) * Leaves(s1) <= MANIFOLD_CACHE_SIZE) {
            btCollisionAlgorithmConstructionInfo ci;
            ci.m_dispatcher1 = this;
            void* memory = allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
            return new (memory) TriggerOverlapAlgorithm(ci, w0->getCollisionObject(), w1->getCollisionObject());
        }
        return btCollisionDispatcher::findAlgorithm(w0, w1, shared, type);
    }

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
        if ((Asleep(a) && !b->isActive()) || (Asleep(b) && !a->isActive())) return false;
        const PhysicsObject* pa = ObjectOf(a);
        const PhysicsObject* pb = ObjectOf(b);
        if (!pa || !pb) return false;
        if (pa->owner && pa->owner == pb->owner) return false;
        if (!pa->owner && !pb->owner && pa->gameObject == pb->gameObject) return false;
        if (!pa->trigger && !pb->trigger) return pa->dynamic || pb->dynamic;
        return true;
    }
};

// Wakes every dynamic body whose bounds overlap a box: what rested on, or lay in, an
// object that code moved, added or took away.
struct WakeCallback : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!o->isStaticOrKinematicObject() && !o->isActive()) o->activate(true);
        return true;
    }
};

// Bullet predicts the motion of every dynamic body each step, asleep or not; a sleeping
// body does not move, so its prediction is skipped.
class EngineDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(timeStep);
            body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
        }
    }
};

} // namespace

ColliderSlot::ColliderSlot() : PhysicsObject(Kind::Collider) {}
ColliderSlot::~ColliderSlot() = default;
PhysicsBody::PhysicsBody() : PhysicsObject(Kind::Body) {}
PhysicsBody::~PhysicsBody() = default;
JointSlot::JointSlot() = default;
JointSlot::~JointSlot() = default;

struct PhysicsWorldImpl {
    btDefaultCollisionConfiguration config;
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
    bool structureDirty = false;
    bool jointsPending = false;
    uint64_t syncedAt = ~uint64_t{0}; // Transform::AnyVersion() when the last Sync ended

    PhysicsWorldImpl() { simulation::ConfigureWorld(world); }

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

    void RemoveBody(PhysicsBody& b) {
        WakeAround(*b.rb);
        world.removeRigidBody(b.rb.get());
        b.inWorld = false;
    }

    ~PhysicsWorldImpl() {
        tracker.Clear();
        for (auto& j : joints) {
            RemoveConstraint(*j);
            j->component->slot = nullptr;
        }
        for (auto& b : bodies) {
            if (b->inWorld) world.removeRigidBody(b->rb.get());
            b->component->body = nullptr;
        }
        for (auto& c : colliders) {
            DestroyOwnObject(*c);
            c->component->slot = nullptr;
        }
    }

    static int LayerBit(int layer) { return static_cast<int>(1u << std::clamp(layer, 0, 31)); }
    int LayerMaskOf(int layer) const {
        return static_cast<int>(Runtime::Current().settings.CollisionMask(std::clamp(layer, 0, 31)));
    }

    // ---- ownership -----------------------------------------------------------------

    PhysicsBody* FindOwner(const Collider& c) const {
        for (const Transform* t = c.transform(); t; t = t->parent()) {
            auto it = bodyByObject.find(t->gameObject());
            if (it != bodyByObject.end()) return it->second;
        }
        return nullptr;
    }

    void DestroyOwnObject(ColliderSlot& s) {
        if (s.object) {
            WakeAround(*s.object);
            world.removeCollisionObject(s.object.get());
        }
        s.object.reset();
        s.shape.reset();
    }

    void DetachPart(ColliderSlot& s) {
        if (!s.inCompound || !s.owner) return;
        auto& parts = s.owner->parts;
        parts.erase(std::remove(parts.begin(), parts.end(), &s), parts.end());
        s.owner->dirty = true;
        structureDirty = true;
    }

    void UpdateOwnership(ColliderSlot& s) {
        Collider& c = *s.component;
        PhysicsBody* owner = FindOwner(c);
        bool trigger = c.isTrigger();
        bool inCompound = owner && !trigger;
        if (!s.dirty && owner == s.owner && inCompound == s.inCompound && trigger == s.trigger) return;
        DetachPart(s);
        DestroyOwnObject(s);
        s.owner = owner;
        s.inCompound = inCompound;
        s.trigger = trigger;
        s.dirty = false;
        s.gameObject = c.gameObject();
        s.layer = c.gameObject()->layer();
        if (inCompound)
            owner->dirty = true;
        else
            CreateOwnObject(s);
    }

    void CreateOwnObject(ColliderSlot& s) {
        Collider& c = *s.component;
        ColliderShape cs = c.Shape();
        s.builtScale = AbsScale(c.transform());
        s.shape = BuildShape(cs, s.builtScale).shape;
        s.object = std::make_unique<btCollisionObject>();
        s.object->setCollisionShape(s.shape.get());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        s.object->setCollisionFlags(flags);
        s.object->setUserPointer(static_cast<PhysicsObject*>(&s));
        s.object->setFriction(CombinedFactor(c.friction()));
        s.object->setRestitution(CombinedFactor(c.bounciness()));
        s.object->setWorldTransform(ShapeWorldPose(c, cs));
        s.object->forceActivationState(ISLAND_SLEEPING);
        s.poseHash = PoseHash(c.transform());
        world.addCollisionObject(s.object.get(), LayerBit(s.layer), LayerMaskOf(s.layer));
        world.updateSingleAabb(s.object.get());
        WakeAround(*s.object);
    }

    // ---- bodies --------------------------------------------------------------------

    void SetMassProperties(PhysicsBody& b) {
        Rigidbody& r = *b.component;
        btRigidBody& rb = *b.rb;
        int flags = rb.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (r.isKinematic()) {
            rb.setMassProps(0, btVector3(0, 0, 0));
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            b.dynamic = false;
        } else {
            btVector3 inertia(0, 0, 0);
            b.shape->calculateLocalInertia(r.mass(), inertia);
            if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0))
                inertia = btVector3(1, 1, 1) * (r.mass() * 0.1f); // a body without colliders
            rb.setMassProps(r.mass(), inertia);
            b.dynamic = true;
        }
        rb.setCollisionFlags(flags);
        rb.updateInertiaTensor();
    }

    btTransform BodyPose(const PhysicsBody& b) const {
        const Transform* t = b.component->transform();
        return Pose(t->position(), t->rotation()) * Pose(b.shapeOffset, b.shapeRotation);
    }

    // Pose of a part's shape relative to the body's transform (position and rotation only).
    static btTransform PartPose(const Transform* body, const Collider& c) {
        Quaternion inv = glm::inverse(body->rotation());
        Vector3 p = inv * (c.transform()->TransformPoint(c.Shape().center) - body->position());
        return Pose(p, inv * c.transform()->rotation());
    }

    void BuildBodyShape(PhysicsBody& b) {
        const Transform* t = b.component->transform();
        b.childShapes.clear();
        b.partHashes.clear();
        b.partScales.clear();
        b.shapeOffset = Vector3(0);
        b.shapeRotation = Quaternion(1, 0, 0, 0);
        b.ccdCapable = false;
        for (ColliderSlot* s : b.parts) {
            b.partHashes.push_back(PoseHash(s->component->transform(), t));
            b.partScales.push_back(AbsScale(s->component->transform()));
            s->layer = s->component->gameObject()->layer();
            s->gameObject = s->component->gameObject();
        }
        if (b.parts.size() == 1) {
            const Collider& c = *b.parts[0]->component;
            BuiltShape built = BuildShape(c.Shape(), b.partScales[0]);
            btTransform rel = PartPose(t, c);
            b.shapeOffset = FromBt(rel.getOrigin());
            b.shapeRotation = FromBt(rel.getRotation());
            b.shape = std::move(built.shape);
            b.inscribedRadius = built.inscribedRadius;
            b.ccdCapable = true;
            b.compound = false;
            return;
        }
        auto compound = std::make_unique<btCompoundShape>();
        for (size_t i = 0; i < b.parts.size(); ++i) {
            const Collider& c = *b.parts[i]->component;
            BuiltShape built = BuildShape(c.Shape(), b.partScales[i]);
            compound->addChildShape(PartPose(t, c), built.shape.get());
            b.childShapes.push_back(std::move(built.shape));
        }
        b.shape = std::move(compound);
        b.compound = true;
    }

    void RebuildBody(PhysicsBody& b) {
        if (b.inWorld) RemoveBody(b);
        b.inWorld = false;
        b.parts.clear();
        for (auto& s : colliders)
            if (s->owner == &b && s->inCompound) b.parts.push_back(s.get());
        std::unique_ptr<btCollisionShape> old = std::move(b.shape);
        std::vector<std::unique_ptr<btCollisionShape>> oldChildren = std::move(b.childShapes);
        BuildBodyShape(b);
        b.rb->setCollisionShape(b.shape.get());
        SetMassProperties(b);
        b.component->ApplySettings();
        btTransform pose = BodyPose(b);
        b.rb->setWorldTransform(pose);
        b.rb->setInterpolationWorldTransform(pose);
        if (!b.parts.empty()) {
            const Collider& first = *b.parts[0]->component;
            b.rb->setFriction(CombinedFactor(first.friction()));
            b.rb->setRestitution(CombinedFactor(first.bounciness()));
        }
        int group = 0, mask = 0;
        for (ColliderSlot* s : b.parts) {
            group |= LayerBit(s->layer);
            mask |= LayerMaskOf(s->layer);
        }
        if (b.parts.empty()) {
            int layer = b.component->gameObject()->layer();
            group = LayerBit(layer);
            mask = LayerMaskOf(layer);
        }
        world.addRigidBody(b.rb.get(), group, mask);
        simulation::ConfigureActivation(*b.rb, b.dynamic);
        world.updateSingleAabb(b.rb.get());
        WakeAround(*b.rb);
        b.inWorld = true;
        b.dirty = false;
        b.written = false;
        b.poseHash = PoseHash(b.component->transform());
        b.gameObject = b.component->gameObject();
    }

    void SortWriteOrder() {
        writeOrder.clear();
        for (auto& b : bodies) {
            int depth = 0;
            for (const Transform* t = b->component->transform()->parent(); t; t = t->parent())
                ++depth;
            b->depth = depth;
            writeOrder.push_back(b.get());
        }
        std::stable_sort(writeOrder.begin(), writeOrder.end(),
                         [](const PhysicsBody* x, const PhysicsBody* y) { return x->depth < y->depth; });
    }

    // ---- joints --------------------------------------------------------------------

    void RemoveConstraint(JointSlot& j) {
        if (j.constraint) {
            world.removeConstraint(j.constraint.get());
            Wake(j.a);
            Wake(j.b);
        }
        j.constraint.reset();
        j.a = j.b = nullptr;
    }

    void TryBuildJoint(JointSlot& j);

    // ---- synchronisation -----------------------------------------------------------

    void Restructure() {
        structureDirty = false;
        for (auto& s : colliders)
            UpdateOwnership(*s);
        for (auto& b : bodies)
            if (b->dirty) RebuildBody(*b);
        SortWriteOrder();
        jointsPending = true;
    }

    bool PartsChanged(PhysicsBody& b) {
        const Transform* t = b.component->transform();
        for (size_t i = 0; i < b.parts.size(); ++i) {
            const Collider& c = *b.parts[i]->component;
            if (c.gameObject()->layer() != b.parts[i]->layer) return true;
            if (c.transform() == t) continue;
            uint64_t h = PoseHash(c.transform(), t);
            if (h == b.partHashes[i]) continue;
            if (FindOwner(c) != &b || AbsScale(c.transform()) != b.partScales[i]) return true;
            b.partHashes[i] = h;
            Wake(&b);
            if (b.compound) {
                auto* compound = static_cast<btCompoundShape*>(b.shape.get());
                compound->updateChildTransform(static_cast<int>(i), PartPose(t, c), true);
            } else {
                btTransform rel = PartPose(t, c);
                b.shapeOffset = FromBt(rel.getOrigin());
                b.shapeRotation = FromBt(rel.getRotation());
                b.poseHash = 0; // re-place the body below
            }
        }
        return false;
    }

    void PushBody(PhysicsBody& b) {
        if (!b.inWorld) return;
        if (PartsChanged(b)) {
            b.dirty = structureDirty = true;
            return;
        }
        const Transform* t = b.component->transform();
        uint64_t h = PoseHash(t);
        if (h == b.poseHash) return;
        b.poseHash = h;
        for (size_t i = 0; i < b.parts.size(); ++i)
            if (AbsScale(b.parts[i]->component->transform()) != b.partScales[i]) {
                b.dirty = structureDirty = true;
                return;
            }
        btTransform pose = BodyPose(b);
        b.rb->setWorldTransform(pose);
        // A kinematic body keeps its previous pose as the interpolation start, so that
        // Bullet derives its follow velocity and pushes what it meets.
        if (b.dynamic) b.rb->setInterpolationWorldTransform(pose);
        world.updateSingleAabb(b.rb.get());
        Wake(&b);
        b.written = false;
    }

    void PushCollider(ColliderSlot& s) {
        if (!s.object) return;
        Collider& c = *s.component;
        if (c.gameObject()->layer() != s.layer) {
            s.dirty = structureDirty = true;
            return;
        }
        uint64_t h = PoseHash(c.transform());
        if (h == s.poseHash) return;
        s.poseHash = h;
        if (FindOwner(c) != s.owner || AbsScale(c.transform()) != s.builtScale) {
            s.dirty = structureDirty = true;
            return;
        }
        WakeAround(*s.object);
        s.object->setWorldTransform(ShapeWorldPose(c, c.Shape()));
        world.updateSingleAabb(s.object.get());
        WakeAround(*s.object);
    }

    void Sync() {
        // Rays are cast many times a frame; most find nothing moved since the last one.
        if (!structureDirty && !jointsPending && syncedAt == Transform::AnyVersion()) return;
        for (int pass = 0; pass < 3; ++pass) {
            if (structureDirty) Restructure();
            for (auto& b : bodies)
                PushBody(*b);
            for (auto& s : colliders)
                PushCollider(*s);
            if (!structureDirty) break;
        }
        if (jointsPending) {
            jointsPending = false;
            for (auto& j : joints)
                if (!j->constraint) TryBuildJoint(*j);
        }
        syncedAt = Transform::AnyVersion();
    }

    // ---- stepping ------------------------------------------------------------------

    // Bullet masks torques by the angular factor, but the inertia of a turning body
    // couples the axes: drop the little spin that leaks into a frozen axis.
    void ClearFrozenSpin() {
        for (auto& b : bodies) {
            if (!b->inWorld || !b->dynamic) continue;
            const btVector3& f = b->rb->getAngularFactor();
            if (f.x() * f.y() * f.z() == 0) b->rb->setAngularVelocity(b->rb->getAngularVelocity() * f);
        }
    }

    void WriteBack() {
        for (PhysicsBody* b : writeOrder) {
            // A sleeping body has not moved since it was last written.
            if (!b->inWorld || !b->dynamic || (b->written && !b->rb->isActive())) continue;
            btTransform t = b->rb->getWorldTransform() * Pose(b->shapeOffset, b->shapeRotation).inverse();
            Vector3 p = FromBt(t.getOrigin());
            Quaternion q = FromBt(t.getRotation());
            if (b->written && p == b->lastPosition && q == b->lastRotation) continue;
            b->component->transform()->SetPositionAndRotation(p, q);
            b->written = true;
            b->lastPosition = p;
            b->lastRotation = q;
        }
        for (PhysicsBody* b : writeOrder)
            if (b->inWorld && b->dynamic && b->rb->isActive()) b->poseHash = PoseHash(b->component->transform());
    }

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

    void AddRaw(ColliderSlot* s0, ColliderSlot* s1, const btPersistentManifold* m, int point) {
        bool lowIs0 = s0->serial < s1->serial;
        ColliderSlot* low = lowIs0 ? s0 : s1;
        ColliderSlot* high = lowIs0 ? s1 : s0;
        raw.push_back({ContactTracker::Key(low->serial, high->serial), low, high, m, point, lowIs0});
    }

    void CollectRaw() {
        raw.clear();
        int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            int points = m->getNumContacts();
            if (points == 0) continue;
            PhysicsObject* o0 = ObjectOf(m->getBody0());
            PhysicsObject* o1 = ObjectOf(m->getBody1());
            bool perPoint = IsCompound(o0) || IsCompound(o1);
            if (!perPoint) {
                ColliderSlot* s0 = SlotOf(o0, -1);
                ColliderSlot* s1 = SlotOf(o1, -1);
                if (s0 && s1) AddRaw(s0, s1, m, -1);
                continue;
            }
            for (int k = 0; k < points; ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                ColliderSlot* s0 = SlotOf(o0, p.m_index0);
                ColliderSlot* s1 = SlotOf(o1, p.m_index1);
                if (s0 && s1) AddRaw(s0, s1, m, k);
            }
        }
        std::sort(raw.begin(), raw.end(), [](const RawTouch& x, const RawTouch& y) { return x.key < y.key; });
    }

    static bool IsCompound(const PhysicsObject* o) {
        return o && o->kind == PhysicsObject::Kind::Body && static_cast<const PhysicsBody*>(o)->compound;
    }

    static void AddContact(std::vector<ContactData>& out, const btManifoldPoint& p, bool lowIsBody0) {
        // Bullet's normal points from body 1 toward body 0; ours from the high side to the low.
        Vector3 n = FromBt(p.m_normalWorldOnB);
        Vector3 point = (FromBt(p.getPositionWorldOnA()) + FromBt(p.getPositionWorldOnB())) * 0.5f;
        out.push_back({point, lowIsBody0 ? n : -n, p.getDistance()});
    }

    static Vector3 VelocityOf(const ColliderSlot* s) {
        return s->owner ? s->owner->preStepVelocity : Vector3(0);
    }

    void BuildTouches() {
        CollectRaw();
        touches.clear();
        for (size_t i = 0; i < raw.size();) {
            size_t end = i;
            while (end < raw.size() && raw[end].key == raw[i].key)
                ++end;
            const RawTouch& r = raw[i];
            Touch t;
            t.key = r.key;
            t.a = r.low->component;
            t.b = r.high->component;
            t.bodyA = r.low->owner ? r.low->owner->component : nullptr;
            t.bodyB = r.high->owner ? r.high->owner->component : nullptr;
            t.trigger = r.low->trigger || r.high->trigger;
            if (!tracker.IsTouching(t.key)) {
                t.velocityA = VelocityOf(r.low);
                t.velocityB = VelocityOf(r.high);
                if (!t.trigger) GatherContacts(t.contacts, i, end);
            }
            touches.push_back(std::move(t));
            i = end;
        }
    }

    void GatherContacts(std::vector<ContactData>& out, size_t begin, size_t end) const {
        for (size_t k = begin; k < end; ++k) {
            const RawTouch& r = raw[k];
            if (r.point >= 0) {
                AddContact(out, r.manifold->getContactPoint(r.point), r.lowIsBody0);
                continue;
            }
            for (int p = 0; p < r.manifold->getNumContacts(); ++p)
                AddContact(out, r.manifold->getContactPoint(p), r.lowIsBody0);
        }
    }

    void Step(float dt) {
        Sync();
        for (auto& b : bodies)
            if (b->inWorld) b->preStepVelocity = FromBt(b->rb->getLinearVelocity());
        world.stepSimulation(dt, 0, dt);
        ClearFrozenSpin();
        WriteBack();
        BuildTouches();
        tracker.Update(touches);
    }

    // ---- queries -------------------------------------------------------------------

    struct RayCallback : btCollisionWorld::RayResultCallback {
        const PhysicsWorldImpl& impl;
        int layerMask;
        Vector3 origin;
        bool all;
        struct Hit {
            ColliderSlot* slot;
            float fraction;
            Vector3 normal;
        };
        std::vector<Hit> hits;

        RayCallback(const PhysicsWorldImpl& i, int mask, const Vector3& o, bool everyHit)
            : impl(i), layerMask(mask), origin(o), all(everyHit) {}

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!(proxy->m_collisionFilterGroup & layerMask)) return false;
            const PhysicsObject* o = ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return o && !o->trigger;
        }

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            Add(r.m_collisionObject, index, r.m_hitFraction, n);
            return m_closestHitFraction;
        }

        void Add(const btCollisionObject* object, int index, float fraction, const btVector3& normal) {
            ColliderSlot* s = impl.SlotOf(ObjectOf(object), index);
            if (!s || s->trigger || !(LayerBit(s->component->gameObject()->layer()) & layerMask)) return;
            // A ray that starts inside a collider does not hit it.
            if (s->component->ContainsPoint(origin)) return;
            Hit h{s, fraction, FromBt(normal.normalized())};
            if (all) {
                hits.push_back(h);
                return;
            }
            if (fraction < m_closestHitFraction) {
                m_closestHitFraction = fraction;
                m_collisionObject = object;
                hits.assign(1, h);
            }
        }
    };

    // Walks the objects whose bounds the ray crosses and solves each shape in closed form
    // (Bullet's own walk would run a general convex cast for every box and sphere).
    struct BroadphaseRay : btBroadphaseRayCallback {
        RayCallback& result;
        btVector3 from, to;

        BroadphaseRay(RayCallback& r, const btVector3& a, const btVector3& b) : result(r), from(a), to(b) {
            const btVector3 dir = (to - from).normalized();
            for (int i = 0; i < 3; ++i) {
                m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
                m_signs[i] = m_rayDirectionInverse[i] < 0;
            }
            m_lambda_max = dir.dot(to - from);
        }

        bool process(const btBroadphaseProxy* proxy) override {
            if (result.m_closestHitFraction == 0) return false;
            auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (!result.needsCollision(object->getBroadphaseHandle())) return true;
            const RayShapeResult r =
                RayShape(*object->getCollisionShape(), object->getWorldTransform(), from, to,
                         result.m_closestHitFraction,
                         [&](const RayShapeHit& h) { result.Add(object, h.childIndex, h.fraction, h.normal); });
            if (r == RayShapeResult::Unsupported) {
                btTransform a, b;
                a.setIdentity();
                b.setIdentity();
                a.setOrigin(from);
                b.setOrigin(to);
                btCollisionWorld::rayTestSingle(a, b, object, object->getCollisionShape(), object->getWorldTransform(),
                                                result);
            }
            return true;
        }
    };

    void Walk(RayCallback& cb, const Vector3& origin, const Vector3& dir, float length) {
        const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
        BroadphaseRay walk(cb, from, to);
        broadphase.rayTest(from, to, walk);
    }

    std::vector<RaycastHit> Cast(const Ray& ray, float maxDistance, int layerMask, bool all) {
        Sync();
        std::vector<RaycastHit> out;
        float length = std::min(maxDistance, kMaxRayLength);
        if (!(length > 0) || !std::isfinite(ray.origin.x + ray.origin.y + ray.origin.z)) return out;
        Vector3 dir = ray.direction;
        if (!(glm::length(dir) > 0)) return out;
        dir = glm::normalize(dir);
        RayCallback cb(*this, layerMask, ray.origin, all);
        // Bullet's walk visits everything along the whole segment, however near the first
        // hit: a nearest-hit query looks close by first (aim rays are 1 km long, and most
        // end on the ground a few metres away).
        if (!all && length > kNearRay) {
            Walk(cb, ray.origin, dir, kNearRay);
            if (!cb.hits.empty()) length = kNearRay;
        }
        if (cb.hits.empty()) Walk(cb, ray.origin, dir, length);
        std::stable_sort(
            cb.hits.begin(), cb.hits.end(),
            [](const RayCallback::Hit& x, const RayCallback::Hit& y) { return x.fraction < y.fraction; });
        for (const auto& h : cb.hits) {
            RaycastHit hit;
            hit.distance = h.fraction * length;
            hit.point = ray.origin + dir * hit.distance;
            hit.normal = h.normal;
            Collider* c = h.slot->component;
            hit.collider = c;
            Rigidbody* body = h.slot->owner ? h.slot->owner->component : nullptr;
            hit.rigidbody = body;
            hit.transform = body ? body->transform() : c->transform();
            out.push_back(hit);
        }
        return out;
    }
};

void PhysicsWorldImpl::TryBuildJoint(JointSlot& j) {
    Joint& joint = *j.component;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    if (!own) {
        if (!j.warned)
            Log::Error(std::string(joint.TypeName()) + " on \"" + joint.name() +
                       "\" needs a Rigidbody on its object; the joint does nothing");
        j.warned = true;
        return;
    }
    if (!own->body || !own->body->inWorld) return;
    Rigidbody* other = joint.connected.Get();
    if (joint.connected.Id() != ObjectId{} && !other) return; // connected body destroyed
    if (other == own) return;
    if (other && (!other->body || !other->body->inWorld)) return;

    JointDescription d = joint.Describe();
    const Transform* ta = own->transform();
    int primary = d.kind == JointDescription::Kind::Hinge ? 2 : 0;
    Quaternion frameLocal = FrameFromAxis(joint.axis(), d.swingAxis, primary);
    Vector3 anchorWorld = ta->TransformPoint(joint.anchor());
    Quaternion frameWorld = ta->rotation() * frameLocal;
    if (!joint.frameCaptured) {
        if (other) {
            joint.connectedAnchorValue = other->transform()->InverseTransformPoint(anchorWorld);
            joint.connectedRotation = glm::inverse(other->transform()->rotation()) * frameWorld;
        } else {
            joint.connectedAnchorValue = anchorWorld;
            joint.connectedRotation = frameWorld;
        }
        joint.frameCaptured = true;
    }
    Vector3 anchorB =
        other ? other->transform()->TransformPoint(joint.connectedAnchorValue) : joint.connectedAnchorValue;
    Quaternion frameB =
        other ? other->transform()->rotation() * joint.connectedRotation : joint.connectedRotation;

    btRigidBody& ra = *own->body->rb;
    btRigidBody& rb = other ? *other->body->rb : btTypedConstraint::getFixedBody();
    btTransform inA = ra.getWorldTransform().inverse() * Pose(anchorWorld, frameWorld);
    btTransform inB = rb.getWorldTransform().inverse() * Pose(anchorB, frameB);
    switch (d.kind) {
    case JointDescription::Kind::Fixed:
        j.constraint = std::make_unique<btFixedConstraint>(ra, rb, inA, inB);
        break;
    case JointDescription::Kind::Hinge: {
        auto hinge = std::make_unique<btHingeConstraint>(ra, rb, inA, inB);
        if (d.useLimits) hinge->setLimit(glm::radians(d.minAngle), glm::radians(d.maxAngle));
        j.constraint = std::move(hinge);
        break;
    }
    case JointDescription::Kind::ConeTwist: {
        auto cone = std::make_unique<btConeTwistConstraint>(ra, rb, inA, inB);
        cone->setLimit(glm::radians(d.swing2Limit), glm::radians(d.swing1Limit), glm::radians(d.twistLimit));
        j.constraint = std::move(cone);
        break;
    }
    }
    world.addConstraint(j.constraint.get(), !joint.enableCollision());
    j.a = own->body;
    j.b = other ? other->body : nullptr;
    Wake(j.a);
    Wake(j.b);
}

// ---- PhysicsWorld ----------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<PhysicsWorldImpl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Current() {
    return Runtime::Current().GetOrAdd<PhysicsWorld>();
}

void PhysicsWorld::FixedStep(float dt) {
    impl->Step(dt);
}
void PhysicsWorld::SyncTransforms() {
    impl->Sync();
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl->world.getGravity());
}
void PhysicsWorld::SetGravity(const Vector3& g) {
    impl->world.setGravity(ToBt(g));
    for (auto& b : impl->bodies)
        PhysicsWorldImpl::Wake(b.get());
}

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = impl->Cast(ray, maxDistance, layerMask, false);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    return impl->Cast(ray, maxDistance, layerMask, true);
}

PhysicsWorld::Counts PhysicsWorld::GetCounts() const {
    Counts c;
    c.bodies = static_cast<int>(impl->bodies.size());
    c.colliders = static_cast<int>(impl->colliders.size());
    for (auto& j : impl->joints)
        if (j->constraint) ++c.joints;
    c.touching = static_cast<int>(impl->tracker.Count());
    return c;
}

void PhysicsWorld::Register(Rigidbody& r) {
    if (r.body) return;
    if (impl->bodyByObject.count(r.gameObject())) {
        Log::Error("\"" + r.name() + "\" has more than one Rigidbody; only the first one moves it");
        return;
    }
    auto b = std::make_unique<PhysicsBody>();
    b->component = &r;
    b->owner = b.get();
    b->gameObject = r.gameObject();
    b->shape = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(r.mass(), nullptr, b->shape.get());
    b->rb = std::make_unique<btRigidBody>(info);
    b->rb->setUserPointer(static_cast<PhysicsObject*>(b.get()));
    simulation::ConfigureBody(*b->rb);
    b->rb->setWorldTransform(impl->BodyPose(*b));
    b->rb->setLinearVelocity(ToBt(r.storedVelocity));
    b->rb->setAngularVelocity(ToBt(r.storedAngularVelocity));
    r.body = b.get();
    impl->bodyByObject[r.gameObject()] = b.get();
    impl->bodies.push_back(std::move(b));
    impl->structureDirty = true;
}

void PhysicsWorld::Unregister(Rigidbody& r) {
    PhysicsBody* b = r.body;
    if (!b) return;
    for (auto& j : impl->joints)
        if (j->a == b || j->b == b) {
            impl->RemoveConstraint(*j);
            impl->jointsPending = true;
        }
    for (auto& s : impl->colliders)
        if (s->owner == b) {
            s->owner = nullptr;
            s->inCompound = false;
            s->dirty = true;
        }
    if (b->inWorld) impl->RemoveBody(*b);
    // A re-enabled body starts at rest.
    r.storedVelocity = Vector3(0);
    r.storedAngularVelocity = Vector3(0);
    r.body = nullptr;
    impl->bodyByObject.erase(r.gameObject());
    std::erase(impl->writeOrder, b);
    std::erase_if(impl->bodies, [b](const std::unique_ptr<PhysicsBody>& x) { return x.get() == b; });
    impl->structureDirty = true;
}

void PhysicsWorld::SettingsChanged(Rigidbody& r) {
    PhysicsBody* b = r.body;
    if (!b) return;
    // A kinematic switch changes how Bullet files the body: take it out and put it back.
    if (b->dynamic == r.isKinematic()) {
        b->dirty = true;
        impl->structureDirty = true;
        if (!r.isKinematic()) {
            b->rb->setLinearVelocity(btVector3(0, 0, 0));
            b->rb->setAngularVelocity(btVector3(0, 0, 0));
        }
        return;
    }
    if (b->dynamic) impl->SetMassProperties(*b);
}

void PhysicsWorld::Register(Collider& c) {
    if (c.slot) return;
    auto s = std::make_unique<ColliderSlot>();
    s->component = &c;
    s->serial = impl->nextSerial++;
    s->gameObject = c.gameObject();
    c.slot = s.get();
    impl->colliders.push_back(std::move(s));
    impl->structureDirty = true;
}

void PhysicsWorld::Unregister(Collider& c) {
    ColliderSlot* s = c.slot;
    if (!s) return;
    impl->DetachPart(*s);
    impl->DestroyOwnObject(*s);
    c.slot = nullptr;
    uint32_t serial = s->serial;
    std::erase_if(impl->colliders, [s](const std::unique_ptr<ColliderSlot>& x) { return x.get() == s; });
    impl->structureDirty = true;
    // Last: the other sides' exit handlers may change the world again.
    impl->tracker.RemoveCollider(serial);
}

void PhysicsWorld::ShapeChanged(Collider& c) {
    if (!c.slot) return;
    c.slot->dirty = true;
    if (c.slot->inCompound && c.slot->owner) c.slot->owner->dirty = true;
    impl->structureDirty = true;
}

void PhysicsWorld::Register(Joint& j) {
    if (j.slot) return;
    auto s = std::make_unique<JointSlot>();
    s->component = &j;
    j.slot = s.get();
    impl->joints.push_back(std::move(s));
    impl->jointsPending = true;
}

void PhysicsWorld::Unregister(Joint& j) {
    JointSlot* s = j.slot;
    if (!s) return;
    impl->RemoveConstraint(*s);
    j.slot = nullptr;
    std::erase_if(impl->joints, [s](const std::unique_ptr<JointSlot>& x) { return x.get() == s; });
}

void PhysicsWorld::JointChanged(Joint& j) {
    if (!j.slot) return;
    impl->RemoveConstraint(*j.slot);
    j.slot->warned = false;
    impl->jointsPending = true;
}

} // namespace engine
