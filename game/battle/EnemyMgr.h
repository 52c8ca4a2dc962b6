// Sends the enemies of the current move point running at the player when the player
// comes near, and drives each running enemy horizontally toward the player every frame
// until a balloon holds it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/core/MsgSubscription.h"
#include "game/core/Singleton.h"

#include <vector>

namespace game {

class EnemyMgr : public Singleton<EnemyMgr> {
public:
    /// Enemies currently running, in the order sent running (duplicates possible).
    std::vector<engine::Ref<engine::GameObject>> enemyList;
    /// Running speed, units per second.
    float moveSpeed = 0.8f;
    /// The enemy last sent running.
    engine::Ref<engine::GameObject> enemy;

    void Init() { InitMsg(); }
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();
    /// The bus subscriptions InitMsg registers and ClearMsg removes.
    MsgSubscriptions Subscriptions();

    void OnGameStart();
    /// Sends a blocker of the current move point running, unless a bridge is the first blocker.
    void FindPlayer(const MsgOf<SendType::FindPlayer>& msg);
    /// Stops an enemy that a bullet hit.
    void RemoveEnemyList(const MsgOf<SendType::RemoveEnemyList>& msg);
    /// The per-frame drive (also before any level exists).
    void Tick();
    /// Sets "isRun" on the first animation controller at or above `t`; false (after an
    /// error line) when there is none.
    bool FindAnimator(engine::Transform* t);

private:
    friend class Singleton<EnemyMgr>;
    EnemyMgr() = default;
};

} // namespace game
