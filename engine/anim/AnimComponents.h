// Registers the animation module's content: the "animator" asset kind, Animator and
// ParticleSystem.
#pragma once

namespace engine {

void RegisterAnimComponents();

} // namespace engine
