// Brings the level's traps to life: a shot switch sets its trap part going (a dropping
// ball, a rolling log, a swinging hammer, a falling bridge); every enemy the moving part
// touches leaves the current move point, goes limp and is knocked away. A fallen bridge
// leaves the track's blockers 1.5 s later, and a tilted baffle turns back upright.
#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/routine/Routine.h"
#include "game/battle/TrapKind.h"
#include "game/core/MsgSubscription.h"
#include "game/core/Singleton.h"

#include <span>
#include <string_view>

namespace game {

class ColliderProxy;

class TrapMgr : public Singleton<TrapMgr> {
public:
    /// The trap switch shot last: the current trap.
    engine::Ref<engine::Transform> trapTF;
    /// The "Baffle" of the last rolling-log trap started.
    engine::Ref<engine::Transform> baffle;
    /// The current trap part (for the hammer, its child "BaiChui").
    engine::Ref<engine::Transform> ball;
    /// Speed of a started trap part, units per second.
    float speed = 3;
    /// The relay last put on a trap part.
    engine::Ref<ColliderProxy> colliderProxy;
    /// Scratch: the enemy root found by a contact.
    engine::Ref<engine::Transform> enemy;
    /// First contact of the last trap-part contact.
    engine::ContactPoint contact;
    /// Impulse given to an enemy part touched by a trap part.
    float force = 30;
    /// Direction of the current drop-ball trap.
    engine::Vector3 speedDir{0, 0, 0};

    void Init() { InitMsg(); }
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();
    /// The bus subscriptions InitMsg registers and ClearMsg removes.
    MsgSubscriptions Subscriptions();

    /// Starts the trap of the switch just shot (the switch).
    void GetTrapRotation(const MsgOf<SendType::GetTrapRotation>& msg);
    /// The baffle return, every frame whatever the time scale.
    void Tick();
    /// A contact of the current trap's part (or of any part started before it).
    void OnColliderEnter(const engine::Collision& c);
    /// Takes a fallen bridge part off the track's blockers 1.5 s of game time later.
    engine::Routine OnBrigeDown(engine::Ref<engine::Transform> bridge);
    /// enemy = the enemy root of `t` (none, after an error line, when there is none).
    void FindEnemy(engine::Transform* t);

    /// Every kind of trap, one row each: a new trap is one row and its start function.
    static std::span<const TrapKind> Kinds();
    /// The kind a switch of this object name starts; nullptr for any other name.
    static const TrapKind* FindKind(std::string_view switchName);

private:
    friend class Singleton<TrapMgr>;
    TrapMgr() = default;
    bool StartPart(engine::Transform* part);
    bool StartDropBall(engine::Transform* part);
    bool StartRollingWood(engine::Transform* part);
    bool StartHammer(engine::Transform* part);
    bool StartBridge(engine::Transform* part);
    void KnockAndSteer(const engine::Collision& c, engine::GameObject* other);
    /// The drop ball pushes along its roll and goes on slower in the same direction.
    void KnockAlongRoll(const engine::Collision& c, engine::GameObject* other);
    /// Other parts push the enemy away from the touched part's side and swing down that way.
    void KnockAside(const engine::Collision& c, engine::GameObject* other);
};

} // namespace game
