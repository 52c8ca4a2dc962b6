// ParticleSystem: Play emits a burst of particles from the object's position; each flies
// off within `spread` degrees of the object's up direction at `startSpeed`, falls with
// gravity × `gravityModifier`, and fades from the start to the end colour and size over
// `lifetime` seconds of game time (or of unscaled time, when asked). Particles live in
// world space (moving the emitter does not drag them). Drawing is the renderer's: it reads
// particles() each frame.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"

#include <cstdint>
#include <random>
#include <vector>

namespace engine {

/// One live particle, as the renderer sees it.
struct Particle {
    Vector3 position{0, 0, 0};
    Vector3 velocity{0, 0, 0};
    float size = 0;
    Color color;
    float age = 0;      ///< seconds since emission
    float lifetime = 0; ///< seconds it lives
};

class ParticleSystem : public Component {
    ENGINE_COMPONENT(ParticleSystem)
public:
    ParticleSystem() = default;
    /// Copies the settings, not the live particles.
    ParticleSystem(const ParticleSystem& other);

    int burstCount = 30;       ///< particles per Play
    float lifetime = 1;        ///< seconds
    float startSpeed = 5;      ///< units per second
    float gravityModifier = 1; ///< times the physics gravity
    float spread = 180;        ///< degrees from the object's up; 180 is every direction
    float startSize = 0.2f;
    float endSize = 0.2f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    bool playOnAwake = false; ///< play a burst whenever the object becomes active
    /// Particles move on unscaled time, so they go on while the game is paused (a win's
    /// confetti behind its window).
    bool useUnscaledTime = false;

    /// Emits a burst (on top of particles still alive).
    void Play();
    /// Removes every particle at once.
    void Stop();
    /// True from Play until its last particle has died (or Stop).
    bool isPlaying() const { return playing; }
    const std::vector<Particle>& particles() const { return live; }
    int particleCount() const { return static_cast<int>(live.size()); }

    void OnEnable() override;
    void OnDisable() override;
    /// Advances the particles by `dt` game seconds (the animation subsystem calls it).
    void Simulate(float dt);

private:
    Vector3 RandomDirection();
    std::vector<Particle> live;
    bool playing = false;
    float sincePlay = 0;
    bool seeded = false;
    std::mt19937_64 rng;
};

} // namespace engine
