/*
 * Drives the player through a level, from the clone built at the start to the result handed over
 * at the end. Bus messages start the level, set the next move point and edit the target list; Tick
 * then turns that state into aim, shots, the nearest target and movement, in that order. Each shot
 * shifts the colours through the balls in the gun, so the front ball shows what is fired next.
 * Trigger contacts on the gun decide loss or win, and both outcomes finish in a coroutine that
 * checks levelSerial before switching state.
 */
#include "game/battle/PlayerMgr.h"

#include "engine/anim/Animator.h"
#include "engine/core/CoreContext.h"
#include "engine/core/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/analytics/AttributionMgr.h"
#include "game/analytics/SocialEventMgr.h"
#include "game/battle/BattleFx.h"
#include "game/battle/BulltMgr.h"
#include "game/battle/EnemyRoot.h"
#include "game/battle/GroundMgr.h"
#include "game/battle/ShotLookMgr.h"
#include "game/battle/TriggerProxy.h"
#include "game/core/CoDelegator.h"
#include "game/core/GameStateMgr.h"
#include "game/core/InstantiateMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/PauseMgr.h"
#include "game/core/RunStop.h"
#include "game/core/Send.h"
#include "game/core/SettingsMgr.h"
#include "game/core/SoundMgr.h"
#include "game/core/ToolMgr.h"
#include "game/core/Util.h"

#include <algorithm>
#include <string>

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {
// The bus form of FindEnemy, beside the per-frame nearest-target search of the same name.
constexpr auto kFindEnemyHandler = static_cast<void (PlayerMgr::*)(const MsgOf<SendType::FindEnemy>&)>(&PlayerMgr::FindEnemy);

void ReportToAnalytics(const std::string& eventName) {
    const int level = LevelMgr::Instance().Level();
    SocialEventMgr::Instance().Log_Social_Event(eventName, nlohmann::json(level), eventName);
    AttributionMgr::Instance().Log_Event(eventName, nlohmann::json(level), eventName);
}

engine::MeshRenderer* RendererOf(const Ref<GameObject>& go) {
    return go ? go->GetComponent<engine::MeshRenderer>() : nullptr;
}
} // namespace

PlayerMgr::PlayerMgr() {
    // Layer names are looked up only while a core context exists; without one the mask stays 0.
    if (engine::CoreContext::TryCurrent())
        mask = engine::LayerMask::GetMask({"Default", "Enemy", "Obstacle", "Trap"});
}

// InitMsg and ClearMsg both build their list here, so a handler added once is both registered and
// removed.
MsgSubscriptions PlayerMgr::Subscriptions() {
    return {
        Subscribe<SendType::OnGameStart, &PlayerMgr::OnGameStart>(this),
        Subscribe<SendType::GetMovePos, &PlayerMgr::GetMovePos>(this),
        Subscribe<SendType::ClearEnemyList, &PlayerMgr::ClearEnemyList>(this),
        Subscribe<SendType::FindEnemy, kFindEnemyHandler>(this),
        Subscribe<SendType::RemoveEnemy, &PlayerMgr::RemoveEnemy>(this),
    };
}

void PlayerMgr::InitMsg() {
    Send::RegisterAll(Subscriptions());
}

void PlayerMgr::ClearMsg() {
    Send::UnregisterAll(Subscriptions());
}

// ---- level set-up ------------------------------------------------------------------

void PlayerMgr::OnGameStart() {
    ++levelSerial;
    ReportToAnalytics("开始");
    // Undoes the hold Tick takes while isGameOver is set. The flag is cleared below as well, or
    // the next Tick would stop the game again.
    PauseMgr::Instance().Release(PauseReason::GameOver);
    enemyList.clear();
    isMove = false;
    isGameOver = false;
    winning = false;
    bullt = nullptr;
    // CollectBalls appends, so both lists must be empty first; otherwise index 0 would still name
    // a ball of the previous level.
    bulltList.clear();
    materialList.clear();
    player = InstantiateMgr::Instance().GetObject("Player", "Player");
    if (!player) { // the template load has logged its error
        RunStop::CannotGoOn("the player cannot be created (Prefab/Player/Player)");
        return;
    }
    player->transform()->SetPosition(spawnPos);
    // Dressed before its balls are collected: their colours are the ones the gun fires.
    ShotLookMgr::Instance().DressGun(player.Get());
    SetUpPlayer(); // a missing part stops it there, with an error line naming the part
}

void PlayerMgr::OnLookChange() {
    if (!player) return;
    ShotLookMgr& looks = ShotLookMgr::Instance();
    looks.DressGun(player.Get());
    // Materials are swapped in place: the queue keeps its length and order, and a colour moves to
    // the new look by the code in its material name.
    for (std::shared_ptr<engine::Material>& material : materialList)
        material = looks.BallFor(material);
}

// Finds the parts from the camera inwards and stops at the first missing one, keeping what it has
// found. The animator is optional, as Shoot tests it. The muzzle comes last, so without it the gun
// can still aim and fire.
bool PlayerMgr::SetUpPlayer() {
    cam = Util::GetChildControl<engine::Camera>(player.Get(), "Main Camera");
    if (!cam) {
        engine::Log::Error("PlayerMgr: \"" + player->name + "\" has no camera at \"Main Camera\"");
        return false;
    }
    gun = Util::GetChildControl<Transform>(cam->gameObject(), "Gun");
    if (!gun) {
        engine::Log::Error("PlayerMgr: \"Main Camera\" has no child \"Gun\"");
        return false;
    }
    if (!CollectBalls(gun.Get())) return false;
    anim = gun->gameObject()->GetComponent<engine::Animator>();
    gun->SetLocalEulerAngles(gunRotate);
    triggerProxy = Util::AddMissingComponent<TriggerProxy>(gun->gameObject());
    triggerProxy->triggerEnter.Add(
        [](engine::Collider* c) { PlayerMgr::Instance().OnPlayerTriggerEnter(c); });
    bulltSpawnPos = gun->Find("BulltSpawnPos");
    if (!bulltSpawnPos) {
        engine::Log::Error("PlayerMgr: \"Gun\" has no child \"BulltSpawnPos\"");
        return false;
    }
    return true;
}

bool PlayerMgr::CollectBalls(Transform* gunTF) {
    // Fills bulltList so that indices 0 to 3 are Sphere004 to Sphere007. Shoot fires the colour at
    // index 0, and ChangeBulltColor refills index 3.
    for (int n = 4; n <= 7; ++n) {
        const std::string name = "Sphere00" + std::to_string(n);
        Transform* ball = gunTF->Find(name);
        engine::MeshRenderer* renderer =
            ball ? ball->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
        if (!renderer) {
            engine::Log::Error("PlayerMgr: \"Gun\" has no ball \"" + name + "\" with a renderer");
            return false;
        }
        bullt = ball->gameObject();
        bulltList.emplace_back(ball->gameObject());
        std::shared_ptr<engine::Material> material = renderer->sharedMaterial();
        // Compares pointers, not names or colours: balls wearing A, B, A, C give the list A, B, C.
        if (std::find(materialList.begin(), materialList.end(), material) == materialList.end())
            materialList.push_back(material);
    }
    return true;
}

// ---- the per-frame step ------------------------------------------------------------

void PlayerMgr::Tick() {
    if (isGameOver) {
        PauseMgr::Instance().Hold(PauseReason::GameOver);
        return;
    }
    if (!player) return;
    // Must come before the stopped-time check below, because the press that starts a waiting level
    // arrives while time stands still.
    TrackPress();
    // A frame of stopped game time (waiting for the start, paused, hidden) moves nothing:
    // no aim, no shot, no step, so a pause leaves the level exactly where it was.
    if (engine::Time::deltaTime() <= 0) return;
    // A press that began on a window or a button is not a shot into the level, nor is
    // a finger dragged over one.
    if (pressOnLevel && engine::Input::GetMouseButton(0) && !engine::EventSystem::IsPointerOverGameObject()) {
        ChangeGunRotation();
        engine::Camera* main = engine::Camera::main();
        // With no main camera, or nothing hit within 1000 units, the aim point is the world
        // origin.
        Vector3 point(0, 0, 0);
        if (main) {
            const engine::Ray ray = main->ScreenPointToRay(engine::Input::mousePosition());
            if (engine::Physics::Raycast(ray, hit, 1000.0f, mask)) point = hit.point;
        }
        // Stored before Shoot, so whoever reads it while handling OnBulltEnable gets this frame's
        // aim.
        BulltMgr::Instance().point = point;
        Shoot();
    }
    if (!enemyList.empty())
        FindEnemy();
    else
        enemy = nullptr;
    if (isMove) Move();
}

void PlayerMgr::TrackPress() {
    if (!engine::Input::GetMouseButton(0)) {
        pressOnLevel = false;
        return;
    }
    // The decision is made once, in the frame the pointer goes down, and holds until release.
    // Dragging from a button onto the level therefore never turns into a shot.
    if (!engine::Input::GetMouseButtonDown(0)) return;
    // Only a press while nothing but the start holds the game, and not on a control.
    PauseMgr& pause = PauseMgr::Instance();
    pressOnLevel = !engine::EventSystem::IsPointerOverGameObject() &&
                   !pause.HoldsOtherThan(PauseReason::WaitingForStart);
    // The starting press remains a level press, so keeping it held goes on to aim and fire once
    // time runs.
    if (pressOnLevel && pause.Holds(PauseReason::WaitingForStart) &&
        GameStateMgr::Instance().curState == GameState::Main)
        pause.Release(PauseReason::WaitingForStart);
}

// Maps the pointer's place on the screen to gun angles. With the default fields and the pointer at
// mid-screen, pitch is 45 and yaw 32.5, giving local angles of -15 and 4.5 degrees. Clamping
// covers a pointer outside the view; each minimum must not exceed its maximum, as std::clamp
// requires.
void PlayerMgr::ChangeGunRotation() {
    mousePos = engine::Input::mousePosition();
    if (!cam || !gun) return;
    const float width = static_cast<float>(cam->pixelWidth());
    const float height = static_cast<float>(cam->pixelHeight());
    if (width <= 0 || height <= 0) return; // no screen yet: keep the last angles
    const float pitch = std::clamp(maxXRotate * (mousePos.y / height), minXRotate, maxXRotate);
    const float yaw = std::clamp((mousePos.x / width) * maxYRotate, minYRotate, maxYRotate);
    gun->SetLocalEulerAngles(
        Vector3(offsetX - pitch + gunRotate.x, yaw + offsetY + gunRotate.y, gunRotate.z));
}

// Fires one pooled bullet if the cooling time has passed: after a shot at 10.0 s, a call at 10.1 s
// returns and one at 10.25 s fires. A call that gets no bullet leaves lastShootTime alone, so the
// next frame may try again.
void PlayerMgr::Shoot() {
    if (engine::Time::timeAsDouble() - lastShootTime < coolingTime) return;
    if (bulltList.empty()) return; // the set-up did not find the balls
    bullt = InstantiateMgr::Instance().GetFromObjectPool("Bullt");
    if (!bullt) return; // the template load has logged its error
    engine::MeshRenderer* bulletRenderer = RendererOf(bullt);
    engine::MeshRenderer* firstBall = RendererOf(bulltList[0]);
    // The bullet takes the front colour before ChangeBulltColor overwrites that ball, and before
    // the message lets others read its material.
    if (bulletRenderer && firstBall) bulletRenderer->SetSharedMaterial(firstBall->sharedMaterial());
    Send::SendMsg<SendType::OnBulltEnable>({bullt});
    SoundMgr::Instance().PlaySoundAt("shoot", gun ? gun->position() : engine::Vector3{});
    if (anim) anim->SetTrigger("Shoot");
    ChangeBulltColor();
    lastShootTime = engine::Time::timeAsDouble();
}

// Moves the colours one ball forward, so A, B, C, D becomes B, C, D and a random one. The
// ascending order matters: each ball copies its neighbour before the neighbour changes.
void PlayerMgr::ChangeBulltColor() {
    for (size_t i = 0; i < bulltList.size(); ++i) {
        engine::MeshRenderer* ball = RendererOf(bulltList[i]);
        if (!ball) continue;
        if (i < 3) {
            if (i + 1 < bulltList.size())
                if (engine::MeshRenderer* next = RendererOf(bulltList[i + 1]))
                    ball->SetSharedMaterial(next->sharedMaterial());
        } else if (!materialList.empty()) {
            ball->SetSharedMaterial(materialList[static_cast<size_t>(RandomBallIndex())]);
        }
    }
}

// The caller rules out an empty list, for which no index would be valid.
int PlayerMgr::RandomBallIndex() {
    // A new colour comes from the first three materials found.
    const int count = static_cast<int>(std::min<size_t>(3, materialList.size()));
    return ToolMgr::Range(0, count);
}

void PlayerMgr::FindEnemy() {
    if (!player) return;
    const Vector3 p = player->transform()->position();
    enemy = nullptr;
    for (const Ref<GameObject>& candidate : enemyList) {
        if (!candidate) continue;
        const float d = glm::distance(p, candidate->transform()->position());
        // The first live candidate is taken whatever distance still holds from an earlier frame.
        // Distances 5, 3, 3 pick the second entry.
        if (!enemy || d < distance) {
            distance = d;
            enemy = candidate;
        }
    }
}

// ---- movement and targets ----------------------------------------------------------

void PlayerMgr::Move() {
    if (!player) return;
    Transform* t = player->transform();
    // The step is a share of the way left, not a fixed length: at 1.5 and 1/60 s it is 0.025, so
    // 10 units shrink to 9.75. The walk slows and never quite lands, hence the 0.5 arrival radius.
    // The cap of 1 stops a long frame from overshooting.
    const float step = std::clamp(moveSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    const Vector3 p = t->position();
    t->SetPosition(p + (movePos - p) * step);
    if (glm::distance(t->position(), movePos) < 0.5f) {
        // Cleared before the message, so a handler that answers at once with a new move point is
        // not undone.
        isMove = false;
        Send::SendMsg<SendType::MoveCheck>();
    }
}

void PlayerMgr::GetMovePos(const MsgOf<SendType::GetMovePos>& msg) {
    movePos = msg.position;
    isMove = true;
    // Targets belong to one move point. Those of the new point must be announced after this
    // message, or they are dropped with the old ones.
    Send::SendMsg<SendType::ClearEnemyList>();
}

void PlayerMgr::FindEnemy(const MsgOf<SendType::FindEnemy>& msg) {
    const Ref<GameObject> target = msg.blocker;
    enemyList.push_back(target);
    rbs.clear();
    if (!target) return;
    // From now on the parts of the body move and fall freely.
    for (engine::Rigidbody* rb : target->GetComponentsInChildren<engine::Rigidbody>()) {
        rbs.emplace_back(rb);
        rb->SetConstraints(engine::RigidbodyConstraints::None);
    }
}

void PlayerMgr::RemoveEnemy(const MsgOf<SendType::RemoveEnemy>& msg) {
    const Transform* root = msg.enemy.Get();
    if (!root) return;
    const engine::ObjectId id = root->gameObject()->Id();
    // Matches by object id and erases the first hit only, so a target announced twice needs two
    // removals.
    auto it = std::find_if(enemyList.begin(), enemyList.end(), [&](const auto& r) { return r.Id() == id; });
    if (it != enemyList.end()) enemyList.erase(it);
}

void PlayerMgr::ClearEnemyList() {
    // enemy itself is left as it was until Tick next reaches its target step.
    enemyList.clear();
}

// ---- hits and the end of the level -------------------------------------------------

void PlayerMgr::OnPlayerTriggerEnter(engine::Collider* other) {
    if (!other) return;
    // A loss needs an enemy that still blocks the current move point; touching another one merely
    // records it in enemyTF. Testing isGameOver keeps further contacts from losing the level
    // twice.
    if (EnemyRoot::OnEnemyLayer(other->gameObject()) && !isGameOver) {
        enemyTF = EnemyRoot::Find(other->transform());
        const MovePosDic::Blockers* blockers = GroundMgr::Instance().CurrentBlockers();
        if (enemyTF && blockers && MovePosDic::Contains(*blockers, enemyTF->gameObject())) {
            LoseLevel();
        }
    }
    if (other->CompareTag("End")) {
        // The win's moment: confetti and the jingle now, the camera holding still, the
        // window a second later.
        winning = true;
        Send::SendMsg<SendType::PlayLevelUpFX>();
        SoundMgr::Instance().PlaySound("win");
        CoDelegator::StartRoutine(GameSuccess());
    }
}

void PlayerMgr::LoseLevel() {
    // Set first: from here more enemy contacts are ignored, a pending win gives up, and the next
    // Tick stops the game.
    isGameOver = true;
    ShowResult(false);
    ReportToAnalytics("失败");
    SoundMgr::Instance().PlaySound("lose");
    SettingsMgr::Instance().Vibrate(SettingsMgr::LOSS_STRENGTH, SettingsMgr::LOSS_MS);
    // The game stands still while the view shakes; then the window comes.
    BattleFx::Instance().Shake(kLossShake, lossMomentTime);
    CoDelegator::StartRoutine(OpenGameOverAfterLoss());
}

engine::Routine PlayerMgr::OpenGameOverAfterLoss() {
    const int serial = levelSerial;
    // Waits in real time, because Tick holds the game by now and a wait in game time could not run
    // out.
    co_await engine::WaitForSecondsRealtime{lossMomentTime};
    if (serial != levelSerial) co_return;
    GameStateMgr::Instance().SwitchState(GameState::GameOver);
}

engine::Routine PlayerMgr::GameSuccess() {
    // A copy taken at the start: if it is 3 and the next level has raised levelSerial to 4, the
    // routine ends without touching that level.
    const int serial = levelSerial;
    // Game time, unlike the loss: a pause during the delay also holds back the win.
    co_await engine::WaitForSeconds{successDelayTime};
    // A loss within the delay has ended this level already; a level started since is not ours to end.
    if (serial != levelSerial || isGameOver) co_return;
    isGameOver = true;
    // The result goes to the view before the switch, since the switch is what opens the window.
    ShowResult(true);
    GameStateMgr::Instance().SwitchState(GameState::GameOver);
}

void PlayerMgr::ShowResult(bool isSuccess) {
    if (resultView)
        resultView(isSuccess);
    else
        engine::Log::Error("PlayerMgr: no game-over window to show the result");
}

} // namespace game
