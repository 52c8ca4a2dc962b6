/*
 * Keeps the lists of running animators and particle systems and steps them once per frame,
 * animators first. Animators enter and leave through Add and Remove from their OnEnable and
 * OnDisable.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/CoreContext.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void AnimationSystem::PostLateUpdate() {
    const float dt = Time::deltaTime();
    const float unscaledDt = Time::unscaledDeltaTime();
    // Neither animators nor particles call game code here, so the lists cannot change
    // while they are walked.
    for (Animator* a : animators)
        a->Advance(dt);
    for (ParticleSystem* p : particleSystems)
        p->Simulate(p->useUnscaledTime ? unscaledDt : dt);
}

// Adding twice keeps one entry; a second one would advance the animator twice per frame.
void AnimationSystem::Add(Animator& a) {
    if (std::find(animators.begin(), animators.end(), &a) == animators.end()) animators.push_back(&a);
}

void AnimationSystem::Remove(Animator& a) {
    std::erase(animators, &a);
}

void AnimationSystem::Add(ParticleSystem& p) {
    if (std::find(particleSystems.begin(), particleSystems.end(), &p) == particleSystems.end())
        particleSystems.push_back(&p);
}

void AnimationSystem::Remove(ParticleSystem& p) {
    std::erase(particleSystems, &p);
}

uint64_t AnimationSystem::NextSeed() {
    uint64_t base = CoreContext::Current().options.seed;
    // The count is raised before use, so the first seed is nonzero even when the run's seed is 0.
    // Unsigned overflow wraps, which is harmless for mixing.
    return base * 6364136223846793005ull + (++seeds) * 1442695040888963407ull;
}

} // namespace engine
