/*
 * Builds one recoloured material per matching name and hands it to the renderers that draw with
 * that name, and reads an enemy's speed factor from its root.
 */
#include "game/battle/EnemyLook.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <memory>
#include <string>

namespace game {

void EnemyLook::Awake() {
    // Binds a material name to the colour that replaces it. `colour` refers to the member itself,
    // and `made` stays null until a renderer needs it.
    struct Swap {
        const char* name;
        const std::optional<engine::Color>& colour;
        std::shared_ptr<engine::Material> made;
    } swaps[] = {{"EnemyBody", body, nullptr}, {"EnemyDark", dark, nullptr}, {"EnemySkin", skin, nullptr}};
    for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const std::shared_ptr<engine::Material> m = r->sharedMaterial();
        if (!m) continue;
        for (Swap& s : swaps) {
            // An unset colour leaves the template's material in place.
            if (!s.colour || m->name != s.name) continue;
            // One material per enemy and colour; the name stays, so the look can be applied again.
            if (!s.made) s.made = std::make_shared<engine::Material>(s.name, *s.colour);
            r->SetSharedMaterial(s.made);
        }
    }
}

// Accepts a null root and gives 1 for it, so callers can multiply without a check.
float EnemyLook::SpeedFactorOf(const engine::GameObject* root) {
    const EnemyLook* look = root ? root->GetComponent<EnemyLook>() : nullptr;
    return look ? look->speedFactor : 1.0f;
}

} // namespace game
