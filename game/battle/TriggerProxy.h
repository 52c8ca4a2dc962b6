// Relays a collider entering or leaving this object's trigger volume to the battle
// managers' handlers, and registers an enemy entering a move point's volume as a
// blocker of that move point.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/battle/ProxyEvent.h"

namespace game {

class TriggerProxy : public engine::Behaviour {
    ENGINE_COMPONENT(TriggerProxy)
public:
    TriggerProxy() = default;
    /// A copy starts without handlers: they belong to the managers that set up the original.
    TriggerProxy(const TriggerProxy& other) : engine::Behaviour(other) {}

    ProxyEvent<engine::Collider*> triggerEnter;
    ProxyEvent<engine::Collider*> triggerExit;
    /// Scratch: the enemy root found by the registration step.
    engine::Ref<engine::Transform> enemy;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    /// enemy = the enemy root of `t` (none, after an error line, when there is none).
    void FindEnemy(engine::Transform* t);

    /// Whether an enemy root has gone limp (its animation controller switched off by a trap
    /// or a hit): such an enemy is never registered as a blocker again.
    static bool OutOfTheFight(const engine::Transform& root);

private:
    void RegisterBlocker(engine::Collider* other);
};

} // namespace game
