/*
 * Fits Bullet's collision filtering and stepping to the engine's objects. The dispatcher reads the
 * PhysicsObject behind each Bullet object to decide whether a pair is tested and whether a plain
 * overlap test will do. The world's overrides run inside stepSimulation, first predicting motion
 * and then sweeping fast bodies, and both pass over sleeping ones. The filter depends on the
 * owner, trigger and dynamic fields, so these must be current before a step.
 */
#include "engine/physics/detail/BulletWorld.h"

#include "engine/physics/detail/TriggerOverlap.h"

namespace engine::detail {

namespace {

bool Asleep(const btCollisionObject* o) {
    return !o->isStaticOrKinematicObject() && !o->isActive();
}

// An empty compound counts as 0, a simple shape as 1.
int Leaves(const btCollisionShape& s) {
    return s.getShapeType() == COMPOUND_SHAPE_PROXYTYPE
               ? static_cast<const btCompoundShape&>(s).getNumChildShapes()
               : 1;
}

} // namespace

btCollisionAlgorithm* EngineDispatcher::findAlgorithm(const btCollisionObjectWrapper* w0,
                                                      const btCollisionObjectWrapper* w1,
                                                      btPersistentManifold* shared,
                                                      ebtDispatcherQueryType type) {
    const PhysicsObject* p0 = ObjectOf(w0->getCollisionObject());
    const PhysicsObject* p1 = ObjectOf(w1->getCollisionObject());
    const btCollisionShape& s0 = *w0->getCollisionShape();
    const btCollisionShape& s1 = *w1->getCollisionShape();
    // A compound of two against another of two makes 4 pairs, which fits Bullet's manifold size of
    // 4; five against one does not and takes Bullet's own algorithm.
    if (type == BT_CONTACT_POINT_ALGORITHMS && p0 && p1 && (p0->trigger || p1->trigger) &&
        TriggerOverlapAlgorithm::Supports(s0) && TriggerOverlapAlgorithm::Supports(s1) &&
        Leaves(s0) * Leaves(s1) <= MANIFOLD_CACHE_SIZE) {
        btCollisionAlgorithmConstructionInfo ci;
        ci.m_dispatcher1 = this;
        // Bullet destroys algorithms in place and returns their memory to the dispatcher, so it
        // has to come from there.
        void* memory = allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
        return new (memory) TriggerOverlapAlgorithm(ci, w0->getCollisionObject(), w1->getCollisionObject());
    }
    return btCollisionDispatcher::findAlgorithm(w0, w1, shared, type);
}

bool EngineDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    if (!a->checkCollideWith(b) || !b->checkCollideWith(a)) return false;
    // A sleeping body is tested only against something active; static objects built by
    // CreateOwnObject are kept asleep and do not count.
    if ((Asleep(a) && !b->isActive()) || (Asleep(b) && !a->isActive())) return false;
    const PhysicsObject* pa = ObjectOf(a);
    const PhysicsObject* pb = ObjectOf(b);
    if (!pa || !pb) return false;
    if (pa->owner && pa->owner == pb->owner) return false;
    // Colliders without a body on the same object never meet each other.
    if (!pa->owner && !pb->owner && pa->gameObject == pb->gameObject) return false;
    // Two solid objects need a dynamic one between them, so kinematic against static is skipped.
    // Pairs with a trigger go through regardless.
    if (!pa->trigger && !pb->trigger) return pa->dynamic || pb->dynamic;
    return true;
}

void EngineDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
        body->applyDamping(timeStep);
        body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
}

void EngineDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    sweeping.resize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        // Reset even for bodies skipped below, or a fraction left from an earlier step would cut
        // their motion short.
        body->setHitFraction(1.f);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        const btScalar threshold = body->getCcdSquareMotionThreshold();
        if (!getDispatchInfo().m_useContinuous || threshold == 0) continue;
        // The centre's move as Bullet's prediction computes it, to the bit: the predicted
        // origin (origin + velocity * step) less the origin, squared.
        const btVector3& o = body->getWorldTransform().getOrigin();
        const btVector3& v = body->getLinearVelocity();
        const btScalar dx = (o.x() + v.x() * timeStep) - o.x();
        const btScalar dy = (o.y() + v.y() * timeStep) - o.y();
        const btScalar dz = (o.z() + v.z() * timeStep) - o.z();
        // With a threshold of 0.25 the square is 0.0625: at a step of 0.02, a speed of 20 moves
        // 0.4 (0.16 squared) and is swept, while 10 moves 0.2 (0.04) and is not.
        if (threshold < dx * dx + dy * dy + dz * dz) sweeping.push_back(body);
    }
    // Bullet's own pass over just those, in the same order: it predicts and sweeps each.
    if (sweeping.size() > 0) createPredictiveContactsInternal(&sweeping[0], sweeping.size(), timeStep);
}

bool WakeCallback::process(const btBroadphaseProxy* proxy) {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    // Static and kinematic objects are left alone; waking a static one would bring back its pairs
    // with sleeping bodies.
    if (!o->isStaticOrKinematicObject() && !o->isActive()) o->activate(true);
    return true;
}

} // namespace engine::detail
