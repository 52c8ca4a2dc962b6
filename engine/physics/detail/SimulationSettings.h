// How the physics world sets up Bullet: the solver, sleeping and body flags. One place, so
// that the benchmarks' plain-Bullet baselines run with exactly the engine's settings.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine::detail::simulation {

// A dynamic body falls asleep once it and everything touching it moved slower than these
// for kSleepDelay seconds (0.1 m/s is about the speed at which a resting body jitters).
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;
constexpr float kSleepDelay = 0.5f;
// Passes of the contact and joint solver per step (what general game engines use by
// default; Bullet's own 10 buys stiffer joints than ragdolls need).
constexpr int kSolverIterations = 6;

inline void ConfigureWorld(btDiscreteDynamicsWorld& world) {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Static objects get their bounds updated when code moves them, not every step.
    world.setForceUpdateAllAabbs(false);
    gDeactivationTime = kSleepDelay;
    world.getSolverInfo().m_numIterations = kSolverIterations;
}

/// Flags of every body: no gyroscopic torque, as in common game physics (it only matters
/// for long bodies spinning fast, and costs a solve per body and step).
inline void ConfigureBody(btRigidBody& body) {
    body.setFlags(body.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
}

/// Activation once the body is in the world: dynamic bodies may sleep, kinematic ones
/// follow their transforms and stay awake.
inline void ConfigureActivation(btRigidBody& body, bool dynamic) {
    if (dynamic) {
        body.setSleepingThresholds(kSleepLinear, kSleepAngular);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
    } else {
        body.forceActivationState(DISABLE_DEACTIVATION);
    }
}

} // namespace engine::detail::simulation
