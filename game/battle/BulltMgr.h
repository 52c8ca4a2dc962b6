// Launches the bullets the player fires and decides what a bullet does when it touches
// something: an enemy, a piece of scenery tagged "Decorate" or a trap switch takes the
// bullet back into the pool and gets a balloon of the bullet's colour that lifts it away;
// anything else leaves the bullet flying.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "game/core/MsgSubscription.h"
#include "game/core/Singleton.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class Rigidbody;
} // namespace engine

namespace game {

class ColliderProxy;
class FlyProxy;

class BulltMgr : public Singleton<BulltMgr> {
public:
    /// The bullet being launched and its rigid body.
    engine::Ref<engine::GameObject> bullt;
    engine::Ref<engine::Rigidbody> rb;
    /// Launch speed, units per second.
    float speed = 20;
    /// First contact of the last hit that attached a balloon.
    engine::ContactPoint contact;
    /// The balloon made by the last hit.
    engine::Ref<engine::Transform> balloon;
    /// Balloons attached per lifted object (an enemy root, or the body of a switch or of
    /// scenery). Entries of destroyed objects are dropped at the next count.
    std::unordered_map<engine::Ref<engine::GameObject>, int32_t> balloonDic;
    /// Balloons attached since the process started (the level reward counts its level's
    /// balloons as the growth of this total).
    int64_t balloonsAttached = 0;
    /// The relay last added to a bullet.
    engine::Ref<ColliderProxy> colliderProxy;
    /// Spent bullets: they have hit something since their last launch and ignore further contacts.
    std::vector<engine::Ref<engine::GameObject>> bulltList;
    /// Enemy root of the last enemy hit.
    engine::Ref<engine::Transform> enemy;
    /// The aim point written by the player for every shot; (0, 0, 0) means none.
    engine::Vector3 point{0, 0, 0};

    void Init() { InitMsg(); }
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();
    /// The bus subscriptions InitMsg registers and ClearMsg removes.
    MsgSubscriptions Subscriptions();

    /// Places the bullet just taken from the pool at the muzzle and launches it.
    void OnBulltEnable(const MsgOf<SendType::OnBulltEnable>& msg);
    /// A contact of a bullet's collider, relayed by its ColliderProxy.
    void OnBulltCollisionEnter(const engine::Collision& c);
    /// Returns the bullet to the pool and hangs a balloon of its colour at the contact.
    /// False (after an error line) when the hit cannot go on: a material name too short to
    /// hold a colour code, or a missing balloon template. A colour without a balloon only
    /// logs a warning: no balloon is made and none is moved.
    bool AttachFly(const engine::Collision& c);
    /// enemy = the enemy root of `t` (none, after an error line, when there is none).
    void FindEnemy(engine::Transform* t);
    /// Switches off the first animation controller at or above `t`; false (after an
    /// error line) when there is none.
    bool FindAnimator(engine::Transform* t);

    /// The balloon template for a material's colour code (the three characters from index
    /// 8 of its name), from kBalloonColours; "" for any other code.
    static std::string BalloonNameFor(const std::string& colourCode);

private:
    friend class Singleton<BulltMgr>;
    BulltMgr() = default;
    bool IsSpent(const engine::GameObject* b) const;
    void Launch(engine::GameObject* b);
    void CountBalloon(const engine::Collision& c);
};

} // namespace game
