// Builds a generated level's environment in the current scene from its plan: the content
// document of the plan (LevelContent) loaded as a template and cloned, the way a made level's
// "Enviroment N" is; then what content cannot say of a clone of another template: where each
// trap's switch stands and how fast the level's enemies run.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/GameObject.h"
#include "game/levels/LevelPlan.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class GeneratedLevel {
public:
    /// The environment of `plan`, active in the current scene; none after an error line.
    static engine::GameObject* Make(const LevelPlan& plan);
    /// The template Make clones (what the content check looks at); none after an error line
    /// naming Label(plan).
    static std::shared_ptr<engine::PrefabAsset> Template(const LevelPlan& plan);
    /// "generated level 7": what error lines and the content check call the level's document.
    static std::string Label(const LevelPlan& plan);

    /// The switch of each trap group under the environment's "Traps", in plan order.
    static std::vector<engine::Transform*> Switches(engine::GameObject& env);
};

} // namespace game
