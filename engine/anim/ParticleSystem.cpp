/*
 * Emits bursts of particles and moves them until they die. OnEnable registers with
 * AnimationSystem, which calls Simulate; OnDisable empties the component before deregistering.
 * Play adds to `live` and restarts the `sincePlay` clock, and Simulate ages and erases particles.
 * Colour and size follow the current settings at each step, while lifetime is fixed at emission.
 */
#include "engine/anim/ParticleSystem.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/CoreContext.h"
#include "engine/core/RandomMap.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Color Mix(const Color& a, const Color& b, float u) {
    return Color(a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, a.a + (b.a - a.a) * u);
}
} // namespace

// The generator and `seeded` stay at their defaults, so a copy is idle and takes its own seed on
// its first Play.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Component(o), burstCount(o.burstCount), lifetime(o.lifetime), startSpeed(o.startSpeed),
      gravityModifier(o.gravityModifier), spread(o.spread), startSize(o.startSize), endSize(o.endSize),
      startColor(o.startColor), endColor(o.endColor), playOnAwake(o.playOnAwake),
      useUnscaledTime(o.useUnscaledTime) {}

void ParticleSystem::OnEnable() {
    CoreContext::Current().GetOrAdd<AnimationSystem>().Add(*this);
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    CoreContext::Current().GetOrAdd<AnimationSystem>().Remove(*this);
}

// Uniform over the cap of directions within `spread` degrees of the object's up.
Vector3 ParticleSystem::RandomDirection() {
    float cosMax = std::cos(glm::radians(std::clamp(spread, 0.0f, 180.0f)));
    // Equal steps of z cover equal areas of a sphere, so directions do not crowd around up. Spread
    // 90 gives cosMax 0, the upper half; spread 0 gives z = 1, straight up.
    float z = 1.0f - UnitFloat(rng) * (1.0f - cosMax);
    float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    float phi = UnitFloat(rng) * 6.2831853f;
    Vector3 local(r * std::cos(phi), z, r * std::sin(phi));
    return transform()->rotation() * local;
}

void ParticleSystem::Play() {
    // Seeded once, so a later Play continues the sequence instead of repeating the burst.
    if (!seeded) {
        rng.seed(CoreContext::Current().GetOrAdd<AnimationSystem>().NextSeed());
        seeded = true;
    }
    Vector3 origin = transform()->position();
    for (int i = 0; i < burstCount; ++i) {
        Particle p;
        p.position = origin;
        p.velocity = RandomDirection() * startSpeed;
        p.size = startSize;
        p.color = startColor;
        p.lifetime = std::max(lifetime, 0.0f);
        live.push_back(p);
    }
    playing = true;
    sincePlay = 0;
}

void ParticleSystem::Stop() {
    live.clear();
    playing = false;
}

void ParticleSystem::Simulate(float dt) {
    if (!playing || dt <= 0) return;
    Vector3 g = Physics::gravity() * gravityModifier;
    for (Particle& p : live) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        // A zero lifetime counts as fully aged, which avoids dividing by zero; the particle is
        // erased below.
        float u = p.lifetime > 0 ? std::min(p.age / p.lifetime, 1.0f) : 1.0f;
        p.color = Mix(startColor, endColor, u);
        p.size = startSize + (endSize - startSize) * u;
    }
    std::erase_if(live, [](const Particle& p) { return p.age >= p.lifetime; });
    sincePlay += dt;
    // With burstCount 0 nothing is ever live, and the clock alone keeps `playing` true for
    // `lifetime` seconds.
    if (live.empty() && sincePlay >= lifetime) playing = false;
}

} // namespace engine
