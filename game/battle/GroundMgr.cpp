/*
 * Leads the player along a chain of move points, going on when the current point's blocker list is
 * empty. OnGameStart rebuilds the track and starts MoveDelay, whose MovePos message makes the
 * first hand-out. After that, RemoveTrap and the exit trigger take blockers off and send
 * MoveCheck, which sends MovePos again once the list is empty. These steps share currentPos as the
 * key to the current blockers, so it must stay bit-identical to a recorded position.
 */
#include "game/battle/GroundMgr.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "game/battle/EnemyRoot.h"
#include "game/battle/GeneratedLevel.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/TriggerProxy.h"
#include "game/core/CoDelegator.h"
#include "game/core/InstantiateMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/RunStop.h"
#include "game/core/Send.h"
#include "game/core/Util.h"
#include "game/levels/LevelCatalog.h"
#include "game/levels/LevelGenerator.h"

#include <string>

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace {
std::string MovePointName(int number) {
    return "MovePos" + std::to_string(number);
}
} // namespace

MsgSubscriptions GroundMgr::Subscriptions() {
    return {
        Subscribe<SendType::OnGameStart, &GroundMgr::OnGameStart>(this),
        Subscribe<SendType::MovePos, &GroundMgr::MovePos>(this),
        Subscribe<SendType::MoveCheck, &GroundMgr::MoveCheck>(this),
        Subscribe<SendType::RemoveTrap, &GroundMgr::RemoveTrap>(this),
        Subscribe<SendType::PlayLevelUpFX, &GroundMgr::PlayLevelUpFX>(this),
    };
}

void GroundMgr::InitMsg() {
    Send::RegisterAll(Subscriptions());
}

void GroundMgr::ClearMsg() {
    Send::UnregisterAll(Subscriptions());
}

void GroundMgr::OnGameStart() {
    // Raised before any early return, so that even a level without an environment makes an older
    // pending MoveDelay stale.
    ++levelSerial;
    currentNum = 0;
    const int level = LevelMgr::Instance().Level();
    // A made level's environment is content; a later one is built from its number.
    enviroment = LevelCatalog::IsMade(level)
                     ? InstantiateMgr::Instance().GetObject("Enviroment", "Enviroment " + std::to_string(level))
                     : GeneratedLevel::Make(LevelGenerator::Make(level));
    // Cleared before the environment is tested: if it is missing, CurrentBlockers finds nothing
    // and the trigger handlers and MoveCheck do nothing.
    movePosDic.Clear();
    movePosList.clear();
    levelUpParticleSystemsList.clear();
    if (!enviroment) {
        engine::Log::Error("GroundMgr: no environment for level " + std::to_string(level));
        const std::string source = LevelCatalog::IsMade(level)
                                       ? "Prefab/Enviroment/Enviroment " + std::to_string(level)
                                       : "its plan could not be built";
        RunStop::CannotGoOn("level " + std::to_string(level) + " has no environment (" + source + ")");
        return;
    }
    int i = 1;
    movePos = enviroment->transform()->Find(MovePointName(i));
    if (!movePos) {
        engine::Log::Error("GroundMgr: environment \"" + enviroment->name + "\" has no \"MovePos1\"");
        return;
    }
    // Set ahead of the first hand-out, so the first point's blockers can already be looked up
    // during the delay.
    currentPos = movePos->position();
    // Numbering must have no gaps: with MovePos1, MovePos2 and MovePos4, the track ends at
    // MovePos2, which gets the "End" tag.
    while (Transform* point = movePos.Get()) {
        // A point that cannot be recorded ends the set-up here, before OnEnemyCreate and the first
        // hand-out.
        if (!RecordMovePoint(point, i)) return;
        ++i;
        movePos = enviroment->transform()->Find(MovePointName(i));
        if (!movePos) point->gameObject()->SetTag("End");
    }
    // Sent once the whole track is recorded, so its listeners find a blocker list for each move
    // point.
    Send::SendMsg<SendType::OnEnemyCreate>();
    CoDelegator::StartRoutine(MoveDelay());
    CollectLevelUpEffects();
}

bool GroundMgr::RecordMovePoint(Transform* point, int number) {
    const engine::Vector3 p = point->position();
    movePosList.push_back(p);
    // The reference points into the dictionary's vector, so it must not be used after another key
    // is added. Two points at one position share a list: three points, two of them together, give
    // three entries in movePosList but two keys, and so two hand-outs.
    MovePosDic::Blockers& blockers = movePosDic.Add(p);
    if (point->childCount() > 0) {
        Transform* trap = point->GetChild(0)->Find("Trap");
        if (!trap) {
            engine::Log::Error("GroundMgr: \"" + point->gameObject()->name + "\" has children but no \"" +
                               point->GetChild(0)->gameObject()->name + "/Trap\"");
            return false;
        }
        blockers.emplace_back(trap->gameObject());
    }
    if (number == 1) PlayerMgr::Instance().spawnPos = p;
    TriggerProxy* relay = Util::AddMissingComponent<TriggerProxy>(point->gameObject());
    // The handlers receive the collider but not the point, so whichever relay fires, they act on
    // the blockers at currentPos.
    relay->triggerEnter.Set([](engine::Collider* c) { GroundMgr::Instance().OnGroundTriggerEnter(c); });
    relay->triggerExit.Set([](engine::Collider* c) { GroundMgr::Instance().OnGroundTriggerExit(c); });
    triggerProxy = relay;
    return true;
}

void GroundMgr::CollectLevelUpEffects() {
    fxLevelUp = enviroment->transform()->Find("FxLevelUp");
    if (!fxLevelUp) {
        engine::Log::Error("GroundMgr: environment \"" + enviroment->name + "\" has no \"FxLevelUp\"");
        return;
    }
    for (Transform* child : fxLevelUp->children())
        levelUpParticleSystemsList.emplace_back(child->gameObject()->GetComponent<engine::ParticleSystem>());
}

engine::Routine GroundMgr::MoveDelay() {
    // A delay still pending from an earlier level (one that ended within its first second
    // and froze game time) must not hand out a move point of the next level's track.
    const int serial = levelSerial;
    co_await engine::WaitForSeconds{waitTime};
    // Example: a delay begun at serial 3 wakes after the next level has raised it to 4, and ends
    // without a hand-out.
    if (serial != levelSerial) co_return;
    // movePos is none by now, because the set-up loop runs until it is; the MovePos handler takes
    // no payload and goes by currentNum.
    Send::SendMsg<SendType::MovePos>({movePos});
}

void GroundMgr::MovePos() {
    const auto& keys = movePosDic.Entries();
    if (currentNum >= 0 && static_cast<size_t>(currentNum) < keys.size()) {
        // Copied out of the dictionary, so the position stays valid whatever the listeners of the
        // message do to the entries.
        const engine::Vector3 next = keys[static_cast<size_t>(currentNum)].first;
        Send::SendMsg<SendType::GetMovePos>({next});
        currentPos = next;
    }
    // Counts past the end as well: with 3 keys, indexes 0 to 2 are handed out, and a fourth call
    // just moves the counter from 3 to 4.
    ++currentNum;
}

void GroundMgr::MoveCheck() {
    MovePosDic::Blockers* blockers = CurrentBlockers();
    // No list (no such key) differs from an empty one: the first means there is no track and
    // nothing happens, the second means the way is free.
    if (blockers && blockers->empty()) Send::SendMsg<SendType::MovePos>();
}

void GroundMgr::RemoveTrap(const MsgOf<SendType::RemoveTrap>& msg) {
    Transform* part = msg.part.Get();
    if (!part) return;
    const GameObject* o = part->gameObject();
    for (size_t i = 0; i < movePosList.size(); ++i) {
        // Looked up anew on each pass, since the MoveCheck sent below can set other handlers
        // going. A pass that removes nothing sends nothing.
        MovePosDic::Blockers* blockers = movePosDic.Find(movePosList[i]);
        if (blockers && MovePosDic::RemoveFirst(*blockers, o)) Send::SendMsg<SendType::MoveCheck>();
    }
}

void GroundMgr::PlayLevelUpFX() {
    for (size_t i = 0; i < levelUpParticleSystemsList.size(); ++i) {
        engine::ParticleSystem* fx = levelUpParticleSystemsList[i].Get();
        if (!fx) {
            engine::Log::Error("GroundMgr: level-up effect " + std::to_string(i) + " has no particle system");
            return;
        }
        fx->Play();
    }
}

void GroundMgr::OnGroundTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    // The count is read again before each step: a send may change the list.
    for (size_t k = 0;; ++k) {
        MovePosDic::Blockers* blockers = CurrentBlockers();
        if (!blockers || k >= blockers->size()) break;
        // Holds its own reference, so both messages name the same object even if the first one
        // changes the list.
        const Ref<GameObject> blocker = (*blockers)[k];
        Send::SendMsg<SendType::FindPlayer>({blocker});
        Send::SendMsg<SendType::FindEnemy>({blocker});
    }
}

void GroundMgr::OnGroundTriggerExit(engine::Collider* other) {
    // The layer test comes first because EnemyRoot::Find logs an error for a part without an enemy
    // root, which other colliders would set off.
    if (!other || !EnemyRoot::OnEnemyLayer(other->gameObject())) return;
    FindEnemy(other->transform());
    Transform* root = enemy.Get();
    if (!root) return;
    MovePosDic::Blockers* blockers = CurrentBlockers();
    // Also keeps an enemy with several colliders from being reported repeatedly: once its root is
    // off the list, further exits end here.
    if (!blockers || !MovePosDic::RemoveFirst(*blockers, root->gameObject())) return;
    Send::SendMsg<SendType::MoveCheck>();
    Send::SendMsg<SendType::RemoveEnemy>({root});
}

void GroundMgr::FindEnemy(Transform* t) {
    // Overwritten even when nothing is found, so the exit handler cannot act on the root of an
    // earlier call.
    enemy = EnemyRoot::Find(t);
}

} // namespace game
