// How Rigidbody::AddForce and AddTorque interpret their vector.
#pragma once

namespace engine {

enum class ForceMode {
    /// A force in newtons, applied over the next physics step (scaled by mass and step length).
    Force,
    /// An acceleration in m/s², applied over the next step whatever the mass.
    Acceleration,
    /// An instantaneous change of momentum (N·s): velocity changes at once by impulse / mass.
    Impulse,
    /// An instantaneous change of velocity in m/s, whatever the mass.
    VelocityChange,
};

/// How a body's collisions are detected. Continuous sweeps a body that moves more than
/// about its own size in one step, so small fast bodies do not pass through thin colliders.
enum class CollisionDetectionMode { Discrete, Continuous };

} // namespace engine
