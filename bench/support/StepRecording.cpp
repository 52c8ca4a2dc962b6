/*
 * Records what outside code does to a Bullet world's objects between steps, and replays it on a
 * copy. Start takes a snapshot of each object the copy knows and hooks both tick callbacks of the
 * world. After a step the snapshots are refreshed, so whatever differs when the next step begins
 * came from outside Bullet and is stored as a change. Apply then writes one step's changes into a
 * copy and has to be called before that copy takes the same step. Stop unhooks the world and keeps
 * the final positions.
 */
#include "bench/support/StepRecording.h"

#include "bench/support/WorldCopy.h"

#include <cstring>

namespace bench {

namespace {

// Compares the bits, so even the smallest rounding difference in a pose counts as a change and
// reaches the copy exactly.
bool Same(const btTransform& a, const btTransform& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
// Leaves out the fourth component, which btVector3 carries only as padding.
bool Same(const btVector3& a, const btVector3& b) {
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}
// Bodies Bullet moves; it moves kinematic ones from the poses code sets, and never static ones.
bool Moving(const btCollisionObject& o) {
    // The upcast gives null for anything that is not a rigid body, such as a ghost object, so
    // those never count as moving.
    return btRigidBody::upcast(&o) && !o.isStaticOrKinematicObject();
}

} // namespace

StepRecording::State StepRecording::Read(const btCollisionObject& o) {
    State s;
    s.pose = o.getWorldTransform();
    s.interpolation = o.getInterpolationWorldTransform();
    // Velocity and spin are filled in for rigid bodies only; BeforeStep compares them only after
    // Moving has said yes.
    if (const btRigidBody* b = btRigidBody::upcast(&o)) {
        s.velocity = b->getLinearVelocity();
        s.spin = b->getAngularVelocity();
    }
    s.activation = o.getActivationState();
    s.deactivationTime = o.getDeactivationTime();
    return s;
}

StepRecording::Fixed StepRecording::ReadFixed(const btCollisionObject& o) {
    Fixed f;
    f.flags = o.getCollisionFlags();
    // The object must already be in a world, since it has no broadphase handle before that.
    f.group = o.getBroadphaseHandle()->m_collisionFilterGroup;
    f.mask = o.getBroadphaseHandle()->m_collisionFilterMask;
    if (const btRigidBody* b = btRigidBody::upcast(&o)) {
        f.inverseMass = b->getInvMass();
        f.linearDamping = b->getLinearDamping();
        f.angularDamping = b->getAngularDamping();
        f.linearFactor = b->getLinearFactor();
        f.angularFactor = b->getAngularFactor();
        f.gravity = b->getGravity();
    }
    return f;
}

void StepRecording::Start(btDiscreteDynamicsWorld& world, const WorldCopy& copy) {
    // Ends an earlier recording first, while `followed` still lists the objects whose last
    // positions Stop reads.
    Stop();
    source = &world;
    objectCount = world.getNumCollisionObjects();
    jointCount = world.getNumConstraints();
    followed.clear();
    changed.clear();
    stepStart.clear();
    const btCollisionObjectArray& all = world.getCollisionObjectArray();
    // Objects the copy does not know are not followed, though they still count in `objectCount`.
    for (int i = 0; i < all.size(); ++i)
        if (const int index = copy.IndexOf(all[i]); index >= 0)
            followed.push_back({all[i], index, Read(*all[i]), ReadFixed(*all[i])});
    // Bullet keeps one user pointer per world, shared by both callbacks, so both calls pass
    // `this`. The world and its followed objects must still exist when Stop runs.
    world.setInternalTickCallback(&PreTick, this, true);
    world.setInternalTickCallback(&PostTick, this, false);
}

void StepRecording::Stop() {
    // A second call does nothing and leaves the stored positions as they were.
    if (!source) return;
    source->setInternalTickCallback(nullptr, nullptr, true);
    source->setInternalTickCallback(nullptr, nullptr, false);
    last.assign(followed.size(), btVector3(0, 0, 0));
    // `followed` is in the source's order and `last` in the copy's, so each position is placed by
    // index. This relies on the followed indices running from 0 without gaps.
    for (const Followed& f : followed)
        last[static_cast<size_t>(f.index)] = f.object->getWorldTransform().getOrigin();
    source = nullptr;
}

void StepRecording::PreTick(btDynamicsWorld* world, btScalar) {
    static_cast<StepRecording*>(world->getWorldUserInfo())->BeforeStep();
}

void StepRecording::PostTick(btDynamicsWorld* world, btScalar) {
    static_cast<StepRecording*>(world->getWorldUserInfo())->AfterStep();
}

void StepRecording::BeforeStep() {
    // Pushed even if nothing changed, so that steps() counts each step and a quiet one gets an
    // empty range.
    stepStart.push_back(changed.size());
    if (source->getNumCollisionObjects() != objectCount || source->getNumConstraints() != jointCount)
        Fail("objects or joints were added or removed during the recording");
    for (Followed& f : followed) {
        const btCollisionObject& o = *f.object;
        if (!(ReadFixed(o) == f.fixed)) Fail("an object's mass, factors, gravity, damping or filter changed");
        // `f.state` still holds what the previous step left, or what Start read if this is the
        // first step.
        const State now = Read(o);
        Change c{f.index, 0, now};
        if (!Same(now.pose, f.state.pose)) c.fields |= Pose;
        // The state and its timer share one bit because Apply sets them together.
        if (now.activation != f.state.activation || now.deactivationTime != f.state.deactivationTime)
            c.fields |= Activation;
        if (Moving(o)) {
            // The step starts from these; a kinematic body's are Bullet's own, taken from its pose.
            if (!Same(now.interpolation, f.state.interpolation)) c.fields |= Interpolation;
            if (!Same(now.velocity, f.state.velocity)) c.fields |= Velocity;
            if (!Same(now.spin, f.state.spin)) c.fields |= Spin;
            // By now the step has added gravity to every awake body; anything else is a force.
            const auto& b = static_cast<const btRigidBody&>(o);
            // Bullet applies gravity as a force, acceleration times mass, scaled by the linear
            // factor. A body of mass 2 has inverse mass 0.5, so an acceleration of -10 with factor
            // 1 gives an expected force of -20.
            const btVector3 gravity = o.isActive() ? b.getGravity() * (btScalar(1) / b.getInvMass()) * b.getLinearFactor()
                                                   : btVector3(0, 0, 0);
            if (!Same(b.getTotalForce(), gravity) || !Same(b.getTotalTorque(), btVector3(0, 0, 0)))
                Fail("a force or torque was applied between steps");
        }
        if (c.fields) changed.push_back(c);
        f.state = now;
    }
}

void StepRecording::AfterStep() {
    // Without this refresh, the motion Bullet itself produced would look like an outside change at
    // the next step.
    for (Followed& f : followed)
        f.state = Read(*f.object);
}

void StepRecording::Apply(size_t step, WorldCopy& copy) const {
    if (step >= stepStart.size()) return;
    // A step's changes end where the next step's begin. With starts 0, 3, 3 and five changes, step
    // 0 takes 0 to 2, step 1 none, and step 2 takes 3 and 4.
    const size_t end = step + 1 < stepStart.size() ? stepStart[step + 1] : changed.size();
    for (size_t i = stepStart[step]; i < end; ++i) {
        const Change& c = changed[i];
        btCollisionObject& o = *copy.objects[static_cast<size_t>(c.index)];
        if (c.fields & Pose) o.setWorldTransform(c.to.pose);
        // Set separately, because setWorldTransform leaves the interpolation pose alone.
        if (c.fields & Interpolation) o.setInterpolationWorldTransform(c.to.interpolation);
        if (btRigidBody* b = btRigidBody::upcast(&o)) {
            if (c.fields & Velocity) b->setLinearVelocity(c.to.velocity);
            if (c.fields & Spin) b->setAngularVelocity(c.to.spin);
        }
        if (c.fields & Activation) {
            // The plain setter ignores the request when deactivation or simulation is disabled for
            // the object; the forced one always takes effect.
            o.forceActivationState(c.to.activation);
            o.setDeactivationTime(c.to.deactivationTime);
        }
    }
}

} // namespace bench
