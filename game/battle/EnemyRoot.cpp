/*
 * Tests an object's layer and climbs the hierarchy from a body part to its tagged enemy root.
 */
#include "game/battle/EnemyRoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace game {

bool EnemyRoot::OnEnemyLayer(const engine::GameObject* go) {
    return go && go->layer() == kEnemyLayer;
}

engine::Transform* EnemyRoot::Find(engine::Transform* part) {
    // The part itself is tested first, so passing a root returns that same root.
    for (engine::Transform* t = part; t; t = t->parent())
        if (t->gameObject()->CompareTag("Enemy")) return t;
    engine::Log::Error("No transform tagged \"Enemy\" at or above \"" +
                       (part ? part->gameObject()->name : "") + "\"");
    return nullptr;
}

} // namespace game
