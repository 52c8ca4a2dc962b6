// Finding the enemy a touched collider belongs to: enemy body parts sit on one layer,
// and the enemy's root is the nearest transform tagged "Enemy" at or above the part.
#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class EnemyRoot {
public:
    /// The layer of enemy body colliders.
    static constexpr int kEnemyLayer = 7;

    /// True when the object is on the enemy layer.
    static bool OnEnemyLayer(const engine::GameObject* go);
    /// The first transform tagged "Enemy" at or above `part`. When the climb passes the
    /// top of the hierarchy without finding one, logs an error naming the part and
    /// returns none, so the caller stops its handler instead of touching a missing root.
    static engine::Transform* Find(engine::Transform* part);
};

} // namespace game
