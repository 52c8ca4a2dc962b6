// How one enemy looks and runs beside the others of its template: the colours of its
// clothes and skin, and a factor on the running speed. Content puts it on an enemy root
// (an enemy variant); the body, colliders and joints the battle relies on stay the
// template's.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

#include <optional>

namespace engine {
class GameObject;
}

namespace game {

class EnemyLook : public engine::Behaviour {
    ENGINE_COMPONENT(EnemyLook)
public:
    EnemyLook() = default;

    /// Colour of what is drawn in "EnemyBody" (shirt, arms); none keeps the template's.
    std::optional<engine::Color> body;
    /// Colour of what is drawn in "EnemyDark" (trousers, belt, cap).
    std::optional<engine::Color> dark;
    /// Colour of what is drawn in "EnemySkin" (face, hands).
    std::optional<engine::Color> skin;
    /// Times the enemies' running speed.
    float speedFactor = 1;

    /// Recolours the enemy's parts (its balloons, added later, are not touched).
    void Awake() override;

    /// The speed factor of an enemy root: 1 without a look.
    static float SpeedFactorOf(const engine::GameObject* root);
};

} // namespace game
