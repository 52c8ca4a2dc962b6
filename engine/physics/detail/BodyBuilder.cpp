// Which body each collider belongs to, and building bodies and static colliders in Bullet:
// shapes, mass, collision filters and the order poses are written back in.
#include "engine/core/GameObject.h"
#include "engine/core/CoreContext.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletConvert.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/physics/detail/ShapeBuilder.h"
#include "engine/physics/detail/SimulationSettings.h"

#include <cmath>

namespace engine::detail {

namespace {

// Bullet keeps this fraction of a velocity per second: (1 - d)^t. A drag coefficient
// makes velocity decay as exp(-drag * t), so d = 1 - exp(-drag).
float DampingOf(float drag) {
    // Negative drag counts as zero, which keeps the result between 0 and 1. A drag of 1 gives 1 -
    // exp(-1), about 0.632, so about 0.368 of the velocity is left after one second.
    return 1.0f - std::exp(-std::max(drag, 0.0f));
}

} // namespace

// Out-of-range layers use the nearest valid row of the collision matrix: -1 reads layer 0 and 40
// reads layer 31.
int PhysicsWorldImpl::LayerMaskOf(int layer) const {
    return static_cast<int>(CoreContext::Current().settings.CollisionMask(std::clamp(layer, 0, 31)));
}

// The walk starts at the collider's own transform, so a body on the same object wins over one
// further up, and the nearest ancestor wins after that. Null means no body holds the collider.
PhysicsBody* PhysicsWorldImpl::FindOwner(const Collider& c) const {
    for (const Transform* t = c.transform(); t; t = t->parent()) {
        auto it = bodyByObject.find(t->gameObject());
        if (it != bodyByObject.end()) return it->second;
    }
    return nullptr;
}

// Neighbours are woken while the object is still in the world, so a body that slept against it
// reacts to the loss. The object goes before the shape because it points at the shape without
// owning it. A slot without an object passes through harmlessly.
void PhysicsWorldImpl::DestroyOwnObject(ColliderSlot& s) {
    if (s.object) {
        WakeAround(*s.object);
        world.removeCollisionObject(s.object.get());
    }
    s.object.reset();
    s.shape.reset();
}

// Takes the slot out of its body's part list, so the list holds no pointer to a slot that is about
// to be freed or moved elsewhere. The slot's own owner and inCompound stay as they were;
// UpdateOwnership overwrites them and Unregister destroys the slot.
void PhysicsWorldImpl::DetachPart(ColliderSlot& s) {
    if (!s.inCompound || !s.owner) return;
    auto& parts = s.owner->parts;
    parts.erase(std::remove(parts.begin(), parts.end(), &s), parts.end());
    s.owner->dirty = true;
    structureDirty = true;
}

// Decides whether a collider is part of a body's shape or has a Bullet object of its own. A
// trigger keeps its own object even below a body, but still records that body as its owner.
void PhysicsWorldImpl::UpdateOwnership(ColliderSlot& s) {
    Collider& c = *s.component;
    PhysicsBody* owner = FindOwner(c);
    bool trigger = c.isTrigger();
    bool inCompound = owner && !trigger;
    if (!s.dirty && owner == s.owner && inCompound == s.inCompound && trigger == s.trigger) return;
    // Both calls need the old state: DetachPart reads the previous owner and inCompound, so they
    // must run before the fields below are replaced.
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

// Builds the separate Bullet object of a trigger or of a collider without a body. builtScale and
// poseHash record what it was built from, which lets PushCollider tell a plain move from a change
// that needs a new shape.
void PhysicsWorldImpl::CreateOwnObject(ColliderSlot& s) {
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
    // Bullet objects start out active. Forced asleep, this one lets needsCollision skip its pairs
    // with sleeping bodies.
    s.object->forceActivationState(ISLAND_SLEEPING);
    s.poseHash = PoseHash(c.transform());
    world.addCollisionObject(s.object.get(), LayerBit(s.layer), LayerMaskOf(s.layer));
    world.updateSingleAabb(s.object.get());
    WakeAround(*s.object);
}

// Files the body as kinematic or dynamic and keeps b.dynamic in step, which SettingsChanged
// compares to notice a switch. Bullet's setMassProps marks a body of zero mass static, so the
// flags computed beforehand are written back after it.
void PhysicsWorldImpl::SetMassProperties(PhysicsBody& b) {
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
        // Written as a negated test so that NaN also takes the fallback. A mass of 2 then gets an
        // inertia of 0.2 about each axis.
        if (!(inertia.x() > 0 && inertia.y() > 0 && inertia.z() > 0))
            inertia = btVector3(1, 1, 1) * (r.mass() * 0.1f); // a body without colliders
        rb.setMassProps(r.mass(), inertia);
        b.dynamic = true;
    }
    rb.setCollisionFlags(flags);
    rb.updateInertiaTensor();
}

// Needs the mass set first, because Bullet stores gravity as a force worked out from the body's
// inverse mass.
void PhysicsWorldImpl::ApplySettings(PhysicsBody& b) {
    const Rigidbody& r = *b.component;
    btRigidBody& rb = *b.rb;
    rb.setDamping(DampingOf(r.drag()), DampingOf(r.angularDrag()));
    rb.setLinearFactor(ToBt(r.LinearFactor()));
    rb.setAngularFactor(ToBt(r.AngularFactor()));
    if (r.useGravity()) {
        rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(world.getGravity());
    } else {
        // Without the flag, addRigidBody would give the body the world's gravity again.
        rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rb.setGravity(btVector3(0, 0, 0));
    }
    // Bullet sweeps a sphere inside the shape when the body moves more than half its
    // inscribed radius in a step; slower bodies cost nothing extra.
    bool sweep =
        r.collisionDetectionMode() == CollisionDetectionMode::Continuous && b.ccdCapable && !r.isKinematic();
    // An inscribed radius of 0.5 gives a threshold of 0.25 and a swept sphere of 0.4. A threshold
    // of zero turns the sweep off.
    rb.setCcdMotionThreshold(sweep ? b.inscribedRadius * 0.5f : 0.0f);
    rb.setCcdSweptSphereRadius(sweep ? b.inscribedRadius * 0.8f : 0.0f);
}

// The inverse is kept because WriteBack needs it for each body it writes. An unchanged Bullet pose
// means a different transform pose under a new frame, so the remembered one is dropped.
void PhysicsBody::SetShapeFrame(const Vector3& offset, const Quaternion& rotation) {
    shapeOffset = offset;
    shapeRotation = rotation;
    shapeFrame = Pose(offset, rotation);
    shapeFrameInverse = shapeFrame.inverse();
    lastBulletPoseKnown = false;
}

btTransform PhysicsWorldImpl::BodyPose(const PhysicsBody& b) const {
    const Transform* t = b.component->transform();
    return Pose(t->position(), t->rotation()) * b.shapeFrame;
}

// Fills partHashes and partScales in the order of parts, since PartsChanged reads all three by one
// index. The hashes are taken relative to the body, so moving the whole body does not change them.
void PhysicsWorldImpl::BuildBodyShape(PhysicsBody& b) {
    const Transform* t = b.component->transform();
    b.childShapes.clear();
    b.partHashes.clear();
    b.partScales.clear();
    b.SetShapeFrame(Vector3(0), Quaternion(1, 0, 0, 0));
    b.ccdCapable = false;
    for (ColliderSlot* s : b.parts) {
        b.partHashes.push_back(PoseHash(s->component->transform(), t));
        b.partScales.push_back(AbsScale(s->component->transform()));
        s->layer = s->component->gameObject()->layer();
        s->gameObject = s->component->gameObject();
    }
    // A lone part is used without a compound: Bullet's body sits at the part's pose and the shape
    // frame holds the difference. A collider one unit above its object puts the Bullet origin one
    // unit above the transform, and WriteBack takes that off again.
    if (b.parts.size() == 1) {
        const Collider& c = *b.parts[0]->component;
        BuiltShape built = BuildShape(c.Shape(), b.partScales[0]);
        btTransform rel = PartPose(t, c);
        b.SetShapeFrame(FromBt(rel.getOrigin()), FromBt(rel.getRotation()));
        b.shape = std::move(built.shape);
        b.inscribedRadius = built.inscribedRadius;
        b.ccdCapable = true;
        b.compound = false;
        return;
    }
    // Also the path for a body without parts, which gets an empty compound. Bullet's compound does
    // not own its children, so childShapes keeps them alive.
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

// Takes the body out of the world, renews its shape and settings, and adds it again, because
// Bullet reads the filter and the static or kinematic flags when a body is added.
void PhysicsWorldImpl::RebuildBody(PhysicsBody& b) {
    if (b.inWorld) TakeOut(b);
    b.inWorld = false;
    b.parts.clear();
    for (auto& s : colliders)
        if (s->owner == &b && s->inCompound) b.parts.push_back(s.get());
    // The old shapes live until the function ends, so the Bullet body is never left pointing at a
    // freed shape while the new one is built.
    std::unique_ptr<btCollisionShape> old = std::move(b.shape);
    std::vector<std::unique_ptr<btCollisionShape>> oldChildren = std::move(b.childShapes);
    BuildBodyShape(b);
    b.rb->setCollisionShape(b.shape.get());
    SetMassProperties(b);
    ApplySettings(b);
    btTransform pose = BodyPose(b);
    b.rb->setWorldTransform(pose);
    // With both poses equal, a kinematic body does not seem to have travelled here and gets no
    // false velocity.
    b.rb->setInterpolationWorldTransform(pose);
    if (!b.parts.empty()) {
        // Bullet holds one friction and one bounciness per body, so the part registered first
        // decides for all of them.
        const Collider& first = *b.parts[0]->component;
        b.rb->setFriction(CombinedFactor(first.friction()));
        b.rb->setRestitution(CombinedFactor(first.bounciness()));
    }
    // A body with parts on two layers belongs to both groups and meets whatever either layer's
    // mask allows.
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
    // Makes the next WriteBack write the pose even if the body is asleep, while the fresh hash
    // below keeps PushBody from pushing the same pose again.
    b.written = false;
    b.poseHash = PoseHash(b.component->transform());
    b.gameObject = b.component->gameObject();
}

// Parents are written before children, since moving a parent afterwards would carry along a child
// already placed. The stable sort keeps registration order within one depth.
void PhysicsWorldImpl::SortWriteOrder() {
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

// The flag is cleared first because DetachPart may raise it again during the walk, and Sync then
// makes another pass. Ownership is settled before any rebuild, as it decides which bodies are
// dirty and which parts they collect.
void PhysicsWorldImpl::Restructure() {
    structureDirty = false;
    for (auto& s : colliders)
        UpdateOwnership(*s);
    for (auto& b : bodies)
        if (b->dirty) RebuildBody(*b);
    SortWriteOrder();
    jointsPending = true;
}

} // namespace engine::detail
