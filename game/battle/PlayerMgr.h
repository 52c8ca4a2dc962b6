// The player during a level: set-up from the "Player" template, the gun turning after
// the finger, the aim ray, shooting pooled bullets at the cooling rate, the colour queue
// of the four balls in the gun, the current targets and the nearest of them, the walk
// from move point to move point, the hit zone that loses the level, the delayed win and
// the time scale held at 0 once the level is over.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routine/Routine.h"
#include "game/core/MsgSubscription.h"
#include "game/core/Singleton.h"

#include <memory>
#include <vector>

namespace engine {
class Animator;
class Camera;
class Collider;
class Material;
class Rigidbody;
} // namespace engine

namespace game {

class TriggerProxy;

class PlayerMgr : public Singleton<PlayerMgr> {
public:
    /// Pointer position in pixels as last read by the gun aim.
    engine::Vector3 mousePos{0, 0, 0};
    /// The muzzle ("BulltSpawnPos" under the gun): bullets start here.
    engine::Ref<engine::Transform> bulltSpawnPos;
    /// The gun: child "Gun" of the camera's object.
    engine::Ref<engine::Transform> gun;
    /// Base local Euler angles of the gun (degrees), added to the aim angles.
    engine::Vector3 gunRotate{0, 0, 0};
    engine::Ref<engine::GameObject> player;
    /// The player's camera (child "Main Camera").
    engine::Ref<engine::Camera> cam;
    float maxXRotate = 90;
    float maxYRotate = 65;
    float minXRotate = 0;
    float minYRotate = 0;
    float offsetX = 30;
    float offsetY = -28;
    /// Where the player is placed at level start; the track writes its first move point here.
    engine::Vector3 spawnPos{0, 0, 0};
    /// Least game time in seconds between two shots.
    float coolingTime = 0.2f;
    /// Game time of the last shot, in double precision like the clock: compared in float, the
    /// 12 frames of 0.2 s at 60 Hz would come out as 12 or 13 by rounding.
    double lastShootTime = 0;
    /// Target of the current move.
    engine::Vector3 movePos{0, 0, 0};
    bool isMove = false;
    float moveSpeed = 1.5f;
    /// The trigger relay on the gun (the hit zone).
    engine::Ref<TriggerProxy> triggerProxy;
    /// Current targets in the order announced (duplicates kept).
    std::vector<engine::Ref<engine::GameObject>> enemyList;
    float distance = 0;
    /// The nearest current target, or none.
    engine::Ref<engine::GameObject> enemy;
    /// Enemy root that last touched the hit zone.
    engine::Ref<engine::Transform> enemyTF;
    bool isGameOver = false;
    /// The press held now began on the level itself (not on a window or a button, and
    /// not while a window or a pause held the game): only such a press turns the gun.
    bool pressOnLevel = false;
    /// The gun's animation controller.
    engine::Ref<engine::Animator> anim;
    /// The four balls in the gun, "Sphere004" to "Sphere007".
    std::vector<engine::Ref<engine::GameObject>> bulltList;
    /// The bullet taken by the last shot.
    engine::Ref<engine::GameObject> bullt;
    /// The balls' distinct materials, in ball order.
    std::vector<std::shared_ptr<engine::Material>> materialList;
    /// Scratch: the rigid bodies of the target last added.
    std::vector<engine::Ref<engine::Rigidbody>> rbs;
    /// Result of the last aim ray.
    engine::RaycastHit hit;
    /// Layers the aim ray hits: "Default", "Enemy", "Obstacle", "Trap".
    int mask = 0;
    /// Game seconds between touching the end of the track and the win.
    float successDelayTime = 1;
    /// Real seconds the game stands still, the view shaking, between an enemy reaching
    /// the player and the game-over window.
    float lossMomentTime = 0.6f;
    /// The end of the track was touched and the win is on its way: the camera holds still.
    bool winning = false;

    void Init() { InitMsg(); }
    void Clear() { ClearMsg(); }
    void InitMsg();
    void ClearMsg();
    /// The bus subscriptions InitMsg registers and ClearMsg removes.
    MsgSubscriptions Subscriptions();

    /// Level set-up: analytics, time scale, the player clone and its parts.
    void OnGameStart();
    /// The item in use changed during the level (ShotLookMgr already uses its look): the gun
    /// is dressed again at once, and the colour queue draws the new look's balls from now on.
    void OnLookChange();
    /// The per-frame step (also before any level exists). The first press on the level
    /// itself starts a level that waits for it; nothing aims, shoots or moves in a frame
    /// of stopped game time.
    void Tick();
    void ChangeGunRotation();
    void Shoot();
    void ChangeBulltColor();
    /// enemy = the nearest of enemyList (ties keep the earlier entry).
    void FindEnemy();

    void Move();
    void GetMovePos(const MsgOf<SendType::GetMovePos>& msg);
    void FindEnemy(const MsgOf<SendType::FindEnemy>& msg);
    void RemoveEnemy(const MsgOf<SendType::RemoveEnemy>& msg);
    void ClearEnemyList();
    /// The hit zone: an enemy still blocking the current move point loses the level; the
    /// end of the track starts the delayed win.
    void OnPlayerTriggerEnter(engine::Collider* other);
    /// The delayed win. It ends only the level it was started in, and only while that
    /// level is still running.
    engine::Routine GameSuccess();

    /// How far the view shakes when an enemy reaches the player (metres).
    static constexpr float kLossShake = 0.09f;

    /// Where a level's result is shown (the game-over window, above this layer): filled
    /// with the result and marked closed, so that the coming switch to GameOver opens it.
    using ResultView = void (*)(bool isSuccess);
    /// Sets the view every level's result goes to; wiring, it outlives the instance.
    static void SetResultView(ResultView view) { resultView = view; }

private:
    friend class Singleton<PlayerMgr>;
    PlayerMgr();
    bool SetUpPlayer();
    /// Decides, when the pointer goes down, whether the press belongs to the level, and
    /// lets the first such press start a level that waits for it.
    void TrackPress();
    bool CollectBalls(engine::Transform* gunTF);
    /// Ends the level as lost: result, report and sound at once, the window after the
    /// loss's moment.
    void LoseLevel();
    engine::Routine OpenGameOverAfterLoss();
    /// Hands the result to the result view, which lets the coming state switch open it.
    void ShowResult(bool isSuccess);
    int RandomBallIndex();
    // Counts level starts, so that a win pending from an earlier level can tell it is stale.
    int levelSerial = 0;
    static inline ResultView resultView = nullptr;
};

} // namespace game
