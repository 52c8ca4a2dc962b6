// AnimationSystem: the subsystem that advances every enabled Animator and ParticleSystem
// by the frame's game time, after LateUpdate (so at time scale 0 both stand still).
#pragma once

#include "engine/core/Subsystem.h"

#include <cstdint>
#include <vector>

namespace engine {

class Animator;
class ParticleSystem;

class AnimationSystem : public Subsystem {
public:
    void PostLateUpdate() override;

    void Add(Animator& a);
    void Remove(Animator& a);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);

    /// The particle systems on active objects, in the order they were enabled. The renderer
    /// draws their particles() each frame.
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems; }
    /// A seed for a new particle system: the run's seed mixed with a running count, so
    /// the same run emits the same particles.
    uint64_t NextSeed();

private:
    std::vector<Animator*> animators;
    std::vector<ParticleSystem*> particleSystems;
    uint64_t seeds = 0;
};

} // namespace engine
