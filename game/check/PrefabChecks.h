// What the battle code looks for in the templates it clones: the player with its camera,
// gun, balls and muzzle; the pooled bullet; the three balloons; each level's environment
// with its move points, trap groups, level-up effects, enemies and scenery. Each check
// reports the node it is about and what the code will do without the missing piece.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class CheckReport;
class InstanceMap;

class PrefabChecks {
public:
    PrefabChecks(CheckReport& report, const InstanceMap& map) : report(report), map(map) {}

    void Player(const engine::GameObject& root);
    void Bullet(const engine::GameObject& root);
    void Balloon(const engine::GameObject& root);
    void Environment(const engine::GameObject& root);

    /// "Root/Child/Part" of a template node.
    static std::string PathOf(const engine::Transform* t);

private:
    /// A problem of the node, reported in the file that defines it.
    void Problem(const engine::Transform* at, const std::string& message);
    /// A problem of where the node is placed, reported in the checked file itself.
    void PlacementProblem(const engine::Transform* at, const std::string& message);
    void Gun(const engine::Transform& gun);
    void Ball(const engine::Transform& gun, const std::string& name);
    void MovePoints(const engine::Transform& env);
    void MovePoint(const engine::Transform& point);
    void LevelUpEffects(const engine::Transform& env);
    /// Enemies, enemy-layer colliders, scenery and trap switches anywhere below `root`.
    void Objects(const engine::Transform& root);
    void Enemy(const engine::Transform& enemy);
    void EnemyCollider(const engine::Transform& part);
    void Scenery(const engine::Transform& decor);
    void TrapSwitch(const engine::Transform& trapSwitch);
    void TrapPart(const engine::Transform& trapSwitch, const engine::Transform& part);

    CheckReport& report;
    const InstanceMap& map;
};

} // namespace game
