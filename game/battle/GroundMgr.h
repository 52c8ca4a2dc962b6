// The track of a level: clones the level's environment, records its move points and
// what blocks each of them, places the player at the first and marks the last as the
// end, and hands the player one move point after the other as each becomes free.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "game/battle/MovePosDic.h"
#include "game/core/MsgSubscription.h"
#include "game/core/Singleton.h"

#include <vector>

namespace engine {
class Collider;
class ParticleSystem;
} // namespace engine

namespace game {

class TriggerProxy;

class GroundMgr : public Singleton<GroundMgr> {
public:
    /// The level's environment, cloned at level start.
    engine::Ref<engine::GameObject> enviroment;
    /// Blockers per distinct move-point position, keys in track order.
    MovePosDic movePosDic;
    /// Every move point's position in track order (a shared position is listed twice).
    std::vector<engine::Vector3> movePosList;
    /// Index, in key order of movePosDic, of the next move point to hand out.
    int32_t currentNum = 0;
    /// The relay of the move point last set up.
    engine::Ref<TriggerProxy> triggerProxy;
    /// The move point the player stands at or moves to: the key of the current blockers.
    engine::Vector3 currentPos{0, 0, 0};
    /// During set-up, the move point being processed; none afterwards.
    engine::Ref<engine::Transform> movePos;
    /// The level-up effects under "FxLevelUp" (an entry is none when its child has no system).
    std::vector<engine::Ref<engine::ParticleSystem>> levelUpParticleSystemsList;
    engine::Ref<engine::Transform> fxLevelUp;
    /// Game seconds before the first move point is handed out.
    float waitTime = 1;
    /// Scratch: the enemy root found by the exit handler.
    engine::Ref<engine::Transform> enemy;

    void Init() { InitMsg(); }
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();
    /// The bus subscriptions InitMsg registers and ClearMsg removes.
    MsgSubscriptions Subscriptions();

    /// Level set-up: environment, move points, blockers, the first hand-out's delay, effects.
    void OnGameStart();
    /// Hands out the move point at currentNum (if there is one) and counts the hand-out.
    void MovePos();
    /// Hands out the next move point when the current one has no blockers left.
    void MoveCheck();
    /// Takes a trap part off every move point it blocks.
    void RemoveTrap(const MsgOf<SendType::RemoveTrap>& msg);
    void PlayLevelUpFX();

    /// The player's collider near a move point announces the current move point's blockers.
    void OnGroundTriggerEnter(engine::Collider* other);
    /// An enemy leaving a move point stops blocking the current move point.
    void OnGroundTriggerExit(engine::Collider* other);

    /// Waits waitTime of game time, then hands out the first move point.
    engine::Routine MoveDelay();
    /// enemy = the enemy root of `t` (none, after an error line, when there is none).
    void FindEnemy(engine::Transform* t);

    /// The blockers of the current move point; none before a track has been set up.
    MovePosDic::Blockers* CurrentBlockers() { return movePosDic.Find(currentPos); }

private:
    friend class Singleton<GroundMgr>;
    GroundMgr() = default;
    bool RecordMovePoint(engine::Transform* point, int number);
    void CollectLevelUpEffects();
    // Counts level starts, so that a first hand-out pending from an earlier level can tell it is stale.
    int levelSerial = 0;
};

} // namespace game
