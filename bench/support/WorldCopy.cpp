/*
 * Builds a second Bullet world from the state of a running one. The constructor copies the world
 * settings, then objects, then joints, and last the pair exclusions: joints find their copied
 * bodies through indexOf, and the exclusions need the finished object list. CopyObject asks
 * CopyShape for a new shape, so the two worlds share none. The first unknown shape or joint kind
 * fills failure, which ends the copying loops and leaves a partial world that error() reports.
 */
#include "bench/support/WorldCopy.h"

#include <memory>

namespace bench {

namespace {

bool LeftOut(const btCollisionObject& o) {
    return (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

} // namespace

WorldCopy::WorldCopy(btDiscreteDynamicsWorld& source) {
    // World gravity comes before any body is added: Bullet's setGravity also writes to active
    // bodies already in the world and would overwrite the per-body gravity that CopyObject
    // restores.
    world.setGravity(source.getGravity());
    world.getSolverInfo() = source.getSolverInfo();
    world.getDispatchInfo() = source.getDispatchInfo();
    world.setForceUpdateAllAabbs(source.getForceUpdateAllAabbs());
    // The flags belong to btCollisionDispatcher, not to the btDispatcher interface, so with
    // another kind of dispatcher in the source this world keeps its own flags.
    if (auto* d = dynamic_cast<btCollisionDispatcher*>(source.getDispatcher()))
        dispatcher.setDispatcherFlags(d->getDispatcherFlags());
    const btCollisionObjectArray& all = source.getCollisionObjectArray();
    for (int i = 0; i < all.size() && failure.empty(); ++i)
        if (!LeftOut(*all[i])) CopyObject(*all[i]);
    for (int i = 0; i < source.getNumConstraints() && failure.empty(); ++i)
        CopyJoint(*source.getConstraint(i));
    SkipPairsTheSourceSkips();
}

int WorldCopy::IndexOf(const btCollisionObject* sourceObject) const {
    auto it = indexOf.find(sourceObject);
    return it == indexOf.end() ? -1 : it->second;
}

// Copies a shape, and for a compound its children by recursion, so children enter shapes before
// their parent. Returns null only for an unknown kind, with failure set. The returned pointer
// stays valid as shapes grows, because growth moves the owning pointers and not the shapes.
btCollisionShape* WorldCopy::CopyShape(const btCollisionShape& s) {
    std::unique_ptr<btCollisionShape> copy;
    switch (s.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
        copy = std::make_unique<btBoxShape>(static_cast<const btBoxShape&>(s).getHalfExtentsWithMargin());
        break;
    case SPHERE_SHAPE_PROXYTYPE:
        copy = std::make_unique<btSphereShape>(static_cast<const btSphereShape&>(s).getRadius());
        break;
    case CAPSULE_SHAPE_PROXYTYPE: {
        const auto& capsule = static_cast<const btCapsuleShape&>(s);
        // Bullet's capsule constructors take the full distance between the cap centres, without
        // the caps, while the getter gives half of it: a half height of 0.5 must be passed as 1.
        const btScalar r = capsule.getRadius(), h = 2 * capsule.getHalfHeight();
        switch (capsule.getUpAxis()) {
        case 0: copy = std::make_unique<btCapsuleShapeX>(r, h); break;
        case 1: copy = std::make_unique<btCapsuleShape>(r, h); break;
        default: copy = std::make_unique<btCapsuleShapeZ>(r, h); break;
        }
        break;
    }
    case COMPOUND_SHAPE_PROXYTYPE: {
        const auto& compound = static_cast<const btCompoundShape&>(s);
        auto made = std::make_unique<btCompoundShape>(compound.getDynamicAabbTree() != nullptr,
                                                      compound.getNumChildShapes());
        for (int i = 0; i < compound.getNumChildShapes() && failure.empty(); ++i)
            if (btCollisionShape* child = CopyShape(*compound.getChildShape(i)))
                made->addChildShape(compound.getChildTransform(i), child);
        copy = std::move(made);
        break;
    }
    default:
        failure = std::string("a shape the copy does not know: ") + s.getName();
        return nullptr;
    }
    // Set, not recomputed: a box's dimensions would pick up rounding from the margin.
    if (!(copy->getLocalScaling() == s.getLocalScaling())) copy->setLocalScaling(s.getLocalScaling());
    copy->setMargin(s.getMargin());
    // Must follow setMargin, which for a box adjusts these same dimensions to the new margin. A
    // compound has none of its own; its children received theirs in their own calls.
    if (s.isConvex() && !s.isCompound())
        static_cast<btConvexInternalShape&>(*copy).setImplicitShapeDimensions(
            static_cast<const btConvexInternalShape&>(s).getImplicitShapeDimensions());
    shapes.push_back(std::move(copy));
    return shapes.back().get();
}

void WorldCopy::CopyObject(const btCollisionObject& o) {
    btCollisionShape* shape = CopyShape(*o.getCollisionShape());
    if (!shape) return;
    // The filters live in the broadphase proxy, which an object has only while it is in a world,
    // so the source object must still be in its world.
    const btBroadphaseProxy& proxy = *o.getBroadphaseHandle();
    const btRigidBody* source = btRigidBody::upcast(&o);
    std::unique_ptr<btCollisionObject> made;
    if (source) {
        btRigidBody::btRigidBodyConstructionInfo info(source->getMass(), nullptr, shape, source->getLocalInertia());
        auto body = std::make_unique<btRigidBody>(info);
        // Bullet stores the inverse inertia and derives getLocalInertia from it. Copying the
        // stored diagonal avoids the rounding of inverting it twice.
        body->setInvInertiaDiagLocal(source->getInvInertiaDiagLocal());
        body->setFlags(source->getFlags());
        body->setDamping(source->getLinearDamping(), source->getAngularDamping());
        body->setSleepingThresholds(source->getLinearSleepingThreshold(), source->getAngularSleepingThreshold());
        body->setLinearFactor(source->getLinearFactor());
        body->setAngularFactor(source->getAngularFactor());
        made = std::move(body);
    } else {
        made = std::make_unique<btCollisionObject>();
        made->setCollisionShape(shape);
    }
    made->setCollisionFlags(o.getCollisionFlags());
    made->setWorldTransform(o.getWorldTransform());
    made->setInterpolationWorldTransform(o.getInterpolationWorldTransform());
    made->setInterpolationLinearVelocity(o.getInterpolationLinearVelocity());
    made->setInterpolationAngularVelocity(o.getInterpolationAngularVelocity());
    made->setFriction(o.getFriction());
    made->setRollingFriction(o.getRollingFriction());
    made->setSpinningFriction(o.getSpinningFriction());
    made->setRestitution(o.getRestitution());
    // For factors of (1, 1, 1) Bullet clears the mode whichever one is passed, so the fallback
    // does not turn anisotropic friction on for an ordinary object.
    made->setAnisotropicFriction(o.getAnisotropicFriction(),
                                 o.hasAnisotropicFriction(btCollisionObject::CF_ANISOTROPIC_ROLLING_FRICTION)
                                     ? btCollisionObject::CF_ANISOTROPIC_ROLLING_FRICTION
                                     : btCollisionObject::CF_ANISOTROPIC_FRICTION);
    made->setContactProcessingThreshold(o.getContactProcessingThreshold());
    made->setCcdMotionThreshold(o.getCcdMotionThreshold());
    made->setCcdSweptSphereRadius(o.getCcdSweptSphereRadius());
    made->setHitFraction(o.getHitFraction());
    if (auto* body = btRigidBody::upcast(made.get())) {
        world.addRigidBody(body, proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
        body->setGravity(source->getGravity()); // after adding: the world sets its own
        body->setLinearVelocity(source->getLinearVelocity());
        body->setAngularVelocity(source->getAngularVelocity());
        // The world-space inverse inertia depends on the orientation and the local diagonal, both
        // set after the constructor computed it, so it is computed again here.
        body->updateInertiaTensor();
    } else {
        world.addCollisionObject(made.get(), proxy.m_collisionFilterGroup, proxy.m_collisionFilterMask);
    }
    // Done after adding, because Bullet puts a static body to sleep when it enters the world. The
    // forced form is needed since setActivationState will not leave the states that disable
    // deactivation or simulation.
    made->forceActivationState(o.getActivationState());
    made->setDeactivationTime(o.getDeactivationTime());
    // Taken before the push, so it is the slot the object is about to get. With a left-out object
    // between two copied ones, those two get 0 and 1, and the middle one has no entry.
    indexOf[&o] = static_cast<int>(objects.size());
    objects.push_back(std::move(made));
}

void WorldCopy::CopyJoint(const btTypedConstraint& c) {
    auto bodyOf = [&](const btRigidBody& b) -> btRigidBody* {
        const int i = IndexOf(&b);
        // A body without a copy becomes Bullet's shared fixed body. That covers joints with a
        // single body, whose other side is already that fixed body in the source.
        return i < 0 ? &btTypedConstraint::getFixedBody() : btRigidBody::upcast(objects[static_cast<size_t>(i)].get());
    };
    btRigidBody* a = bodyOf(c.getRigidBodyA());
    btRigidBody* b = bodyOf(c.getRigidBodyB());
    if (c.getConstraintType() != CONETWIST_CONSTRAINT_TYPE) {
        failure = "a joint kind the copy does not know: " + std::to_string(c.getConstraintType());
        return;
    }
    auto& from = const_cast<btConeTwistConstraint&>(static_cast<const btConeTwistConstraint&>(c));
    auto cone = std::make_unique<btConeTwistConstraint>(*a, *b, from.getAFrame(), from.getBFrame());
    cone->setLimit(from.getSwingSpan1(), from.getSwingSpan2(), from.getTwistSpan(), from.getLimitSoftness(),
                   from.getBiasFactor(), from.getRelaxationFactor());
    cone->setDamping(from.getDamping());
    cone->setFixThresh(from.getFixThresh());
    cone->setAngularOnly(from.getAngularOnly());
    cone->setEnabled(from.isEnabled());
    cone->setBreakingImpulseThreshold(from.getBreakingImpulseThreshold());
    cone->setOverrideNumSolverIterations(from.getOverrideNumSolverIterations());
    // checkCollideWith is false when body A has body B on its ignore list; addConstraint then puts
    // the copied pair on each other's lists.
    const bool apart = !c.getRigidBodyA().checkCollideWith(&c.getRigidBodyB());
    world.addConstraint(cone.get(), apart);
    joints.push_back(std::move(cone));
}

void WorldCopy::SkipPairsTheSourceSkips() {
    // Two sleeping or static objects are skipped by Bullet itself; a kinematic solid is
    // always awake, so its pairs with static and kinematic solids are switched off here.
    for (auto& x : objects) {
        if (!x->isKinematicObject()) continue;
        // An entry on one side is enough, as Bullet's dispatcher asks both objects. With kinematic
        // K, static S and dynamic D, K ignores S, while the pairs K-D and S-D still collide.
        for (auto& y : objects)
            if (y != x && y->isStaticOrKinematicObject()) x->setIgnoreCollisionCheck(y.get(), true);
    }
}

} // namespace bench
