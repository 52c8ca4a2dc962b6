// Registers the physics module's content types (Rigidbody, the colliders, the joints).
#pragma once

namespace engine {

void RegisterPhysicsComponents();

} // namespace engine
