// Relays this object's collider starting or ending a contact to the battle managers'
// handlers (bullets, trap parts).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Collision.h"
#include "game/battle/ProxyEvent.h"

namespace game {

class ColliderProxy : public engine::Behaviour {
    ENGINE_COMPONENT(ColliderProxy)
public:
    ColliderProxy() = default;
    /// A copy starts without handlers: they belong to the managers that set up the original.
    ColliderProxy(const ColliderProxy& other) : engine::Behaviour(other) {}

    ProxyEvent<const engine::Collision&> colliderEnter;
    ProxyEvent<const engine::Collision&> colliderExit;

    void OnCollisionEnter(const engine::Collision& c) override {
        if (colliderEnter.HasListeners()) colliderEnter(c);
    }
    void OnCollisionExit(const engine::Collision& c) override {
        if (colliderExit.HasListeners()) colliderExit(c);
    }
};

} // namespace game
