/*
 * Keeps the list of enemies that are chasing the player and drives them toward him. A FindPlayer
 * message adds an enemy and starts its run animation, Tick sets the velocity of the listed ones,
 * and RemoveEnemyList takes a hit enemy out and halts it. Tick also reads BulltMgr's balloon
 * counts, so an enemy that carries a balloon is no longer steered even while listed.
 */
#include "game/battle/EnemyMgr.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/BulltMgr.h"
#include "game/battle/EnemyLook.h"
#include "game/battle/GroundMgr.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/Send.h"

#include <algorithm>

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {
// Looks at the front blocker alone; no blockers, or a front one that is gone, counts as no bridge.
bool FirstBlockerIsBridge() {
    const MovePosDic::Blockers* blockers = GroundMgr::Instance().CurrentBlockers();
    if (!blockers || blockers->empty()) return false;
    const GameObject* first = blockers->front().Get();
    return first && first->CompareTag("Brige");
}
} // namespace

MsgSubscriptions EnemyMgr::Subscriptions() {
    return {
        Subscribe<SendType::OnGameStart, &EnemyMgr::OnGameStart>(this),
        Subscribe<SendType::FindPlayer, &EnemyMgr::FindPlayer>(this),
        Subscribe<SendType::RemoveEnemyList, &EnemyMgr::RemoveEnemyList>(this),
    };
}

void EnemyMgr::InitMsg() {
    Send::RegisterAll(Subscriptions());
}

void EnemyMgr::ClearMsg() {
    Send::UnregisterAll(Subscriptions());
}

void EnemyMgr::OnGameStart() {
    enemyList.clear();
}

void EnemyMgr::FindPlayer(const MsgOf<SendType::FindPlayer>& msg) {
    // While a bridge is the first blocker the message is dropped whole: no enemy joins the list
    // and no animation starts.
    if (FirstBlockerIsBridge()) return;
    enemy = msg.blocker;
    enemyList.push_back(enemy);
    if (GameObject* e = enemy.Get()) FindAnimator(e->transform());
}

bool EnemyMgr::FindAnimator(Transform* t) {
    for (Transform* at = t; at; at = at->parent()) {
        if (engine::Animator* animator = at->gameObject()->GetComponent<engine::Animator>()) {
            animator->SetBool("isRun", true);
            return true;
        }
    }
    engine::Log::Error("EnemyMgr: no animation controller at or above \"" + (t ? t->gameObject()->name : "") +
                       "\"");
    return false;
}

void EnemyMgr::Tick() {
    if (enemyList.empty()) return;
    const GameObject* player = PlayerMgr::Instance().player.Get();
    const auto& held = BulltMgr::Instance().balloonDic;
    for (const Ref<GameObject>& e : enemyList) {
        GameObject* runner = e.Get();
        // Listed objects may have been destroyed since they were added. The balloon lookup matches
        // only if the listed object is the enemy root, the key CountBalloon uses.
        if (!runner || !player || held.count(e) != 0) continue;
        const Vector3 p = player->transform()->position();
        const Vector3 at = runner->transform()->position();
        // Height is left out, so the chase stays level. From (0, 0, 0) to a player at (3, 2, 4)
        // the length is 5 and the direction (0.6, 0, 0.8).
        Vector3 d(p.x - at.x, 0, p.z - at.z);
        const float length = glm::length(d);
        // An enemy practically on the player's spot gets zero velocity instead of a division by
        // almost nothing.
        d = length > 1e-5f ? d / length : Vector3(0, 0, 0);
        engine::Rigidbody* body = runner->GetComponent<engine::Rigidbody>();
        if (!body) {
            // The enemies after this one are not driven this frame.
            engine::Log::Error("EnemyMgr: running enemy \"" + runner->name + "\" has no rigid body");
            return;
        }
        body->SetVelocity(d * (moveSpeed * EnemyLook::SpeedFactorOf(runner)));
    }
}

void EnemyMgr::RemoveEnemyList(const MsgOf<SendType::RemoveEnemyList>& msg) {
    Transform* root = msg.enemy.Get();
    if (!root) return;
    const engine::ObjectId id = root->gameObject()->Id();
    auto it = std::find_if(enemyList.begin(), enemyList.end(), [&](const auto& r) { return r.Id() == id; });
    if (it != enemyList.end()) enemyList.erase(it);
    // Tick stops writing this body's velocity once it is off the list, so the last running speed
    // has to be cleared here or the body would keep it. This happens even when the enemy was not
    // listed.
    if (engine::Rigidbody* body = root->gameObject()->GetComponent<engine::Rigidbody>())
        body->SetVelocity(Vector3(0, 0, 0));
}

} // namespace game
