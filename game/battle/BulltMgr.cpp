/*
 * Carries a pooled bullet from the muzzle to its hit and turns that hit into a balloon. The
 * OnBulltEnable message launches the bullet and, if it has no ColliderProxy yet, hooks one to
 * OnBulltCollisionEnter, which sorts contacts into enemy, scenery and trap. AttachFly then
 * recycles the bullet and hangs the balloon, and CountBalloon raises the lift. These steps share
 * the enemy and contact members, which describe the latest hit, so FindEnemy has to run before
 * AttachFly. bulltList marks a bullet as spent from its hit until its next launch.
 */
#include "game/battle/BulltMgr.h"

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/BalloonColour.h"
#include "game/battle/BalloonProxy.h"
#include "game/battle/BattleFx.h"
#include "game/battle/ColliderProxy.h"
#include "game/battle/EnemyRoot.h"
#include "game/battle/FlyProxy.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/PlayScore.h"
#include "game/battle/ShotLookMgr.h"
#include "game/core/InstantiateMgr.h"
#include "game/core/Send.h"
#include "game/core/SettingsMgr.h"
#include "game/core/SoundMgr.h"
#include "game/core/Util.h"
#include "game/tables/ItemLook.h"

#include <algorithm>

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

MsgSubscriptions BulltMgr::Subscriptions() {
    return {
        Subscribe<SendType::OnBulltEnable, &BulltMgr::OnBulltEnable>(this),
    };
}

void BulltMgr::InitMsg() {
    Send::RegisterAll(Subscriptions());
}
void BulltMgr::ClearMsg() {
    Send::UnregisterAll(Subscriptions());
}

// ---- launch ------------------------------------------------------------------------

void BulltMgr::OnBulltEnable(const MsgOf<SendType::OnBulltEnable>& msg) {
    bullt = msg.bullt;
    GameObject* b = bullt.Get();
    if (!b) return;
    // Recycled bullets keep their relay, so the handler is added just once; a second Add would run
    // the hit code twice for one contact.
    if (!b->GetComponent<ColliderProxy>()) {
        colliderProxy = Util::AddMissingComponent<ColliderProxy>(b);
        colliderProxy->colliderEnter.Add(
            [](const engine::Collision& c) { BulltMgr::Instance().OnBulltCollisionEnter(c); });
    }
    Launch(b);
    // The same object is reused after recycling, so its spent mark must go at launch or its next
    // hits would be ignored. erase_if also drops duplicate entries.
    std::erase_if(bulltList, [&](const Ref<GameObject>& r) { return r.Id() == b->Id(); });
}

void BulltMgr::Launch(GameObject* b) {
    rb = b->GetComponent<engine::Rigidbody>();
    if (!rb) {
        engine::Log::Error("BulltMgr: bullet \"" + b->name + "\" has no rigid body");
        return;
    }
    // Clears the speed left from the last flight, so a bullet that finds no muzzle below does not
    // drift on.
    rb->SetVelocity(Vector3(0, 0, 0));
    const PlayerMgr& player = PlayerMgr::Instance();
    const Transform* muzzle = player.bulltSpawnPos.Get();
    if (!muzzle) return;
    b->transform()->SetPosition(muzzle->position());
    b->transform()->SetLocalEulerAngles(muzzle->eulerAngles());
    Vector3 direction = b->transform()->forward();
    const Transform* gun = player.gun.Get();
    // The muzzle's forward direction stands unless there is an aim point away from the gun;
    // normalising a zero-length difference would give NaN. With the gun at (0, 1, 0) and the point
    // at (0, 1, 10), the direction is (0, 0, 1) and the velocity at speed 20 is (0, 0, 20).
    if (point != Vector3(0, 0, 0) && gun && point != gun->position())
        direction = glm::normalize(point - gun->position());
    rb->SetVelocity(direction * speed);
    BattleFx::Instance().OnLaunch(b);
}

// ---- contacts ----------------------------------------------------------------------

bool BulltMgr::IsSpent(const GameObject* b) const {
    return std::any_of(bulltList.begin(), bulltList.end(), [&](const auto& r) { return r.Id() == b->Id(); });
}

void BulltMgr::OnBulltCollisionEnter(const engine::Collision& c) {
    // AttachFly reads contacts[0], its thisCollider and the collider without checking them again,
    // so this guard has to stay ahead of it.
    if (c.contacts.empty() || !c.contacts[0].thisCollider || !c.collider) return;
    GameObject* b = c.contacts[0].thisCollider->gameObject();
    if (IsSpent(b)) return;
    GameObject* other = c.gameObject.Get(); // the other body: its rigid body's object
    if (!other) return;
    if (EnemyRoot::OnEnemyLayer(other)) {
        // Marked before any further work, so another contact of the same bullet stops at IsSpent
        // even when a step below gives up.
        bulltList.emplace_back(b);
        FindEnemy(other->transform());
        // The animator goes off before the balloon is attached, so that it no longer drives the
        // pose.
        if (!enemy || !FindAnimator(other->transform())) return;
        const Ref<Transform> root = enemy;
        if (!AttachFly(c)) return;
        SettingsMgr::Instance().Vibrate(SettingsMgr::HIT_STRENGTH, SettingsMgr::HIT_MS);
        Send::SendMsg<SendType::RemoveEnemyList>({root});
    } else if (other->CompareTag("Decorate")) {
        bulltList.emplace_back(b);
        if (!AttachFly(c)) return;
    }
    if (c.collider->CompareTag("Trap")) {
        bulltList.emplace_back(b);
        // A kinematic body ignores forces and collisions, so the switch is released before its
        // balloon is attached.
        if (engine::Rigidbody* body = other->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(false);
        if (!AttachFly(c)) return;
        Send::SendMsg<SendType::GetTrapRotation>({other->transform()});
    }
}

namespace {
// Every ball colour a look can paint leaves a balloon.
constexpr bool EveryBallCodeHasABalloon() {
    for (std::string_view code : ItemLook::kCodes)
        if (std::none_of(kBalloonColours.begin(), kBalloonColours.end(),
                         [code](const BalloonColour& c) { return c.code == code; }))
            return false;
    return true;
}
// A colour code added to ItemLook::kCodes without a balloon row stops the build here instead of
// showing up in play as hits without a balloon.
static_assert(EveryBallCodeHasABalloon(), "a ball colour code without a row in kBalloonColours");
} // namespace

std::string BulltMgr::BalloonNameFor(const std::string& colourCode) {
    for (const BalloonColour& colour : kBalloonColours)
        if (colour.code == colourCode) return std::string(colour.balloon);
    return "";
}

// The burst, the pop sound and the recycling come before the colour is read, so the bullet leaves
// play even when this returns false.
bool BulltMgr::AttachFly(const engine::Collision& c) {
    contact = c.contacts[0];
    GameObject* b = contact.thisCollider->gameObject();
    engine::MeshRenderer* renderer = b->GetComponent<engine::MeshRenderer>();
    // The enemy member may still hold the root of an earlier hit, so the collider's tag decides
    // whether it is used for the flash and as the balloon's parent.
    const bool enemyHit = !c.collider->CompareTag("Trap") && !c.collider->CompareTag("Decorate");
    BattleFx::Instance().OnHit(contact.point, renderer ? renderer->DrawnMaterial().color : engine::Color::White(),
                               enemyHit && enemy ? enemy->gameObject() : nullptr);
    SoundMgr::Instance().PlaySoundAt("pop", contact.point);
    InstantiateMgr::Instance().RecoveryObject(b);
    const auto material = renderer ? renderer->sharedMaterial() : nullptr;
    const std::string materialName = material ? material->name : "";
    // The code occupies indices 8 to 10, so a name needs at least 11 characters: "12345678abc"
    // yields "abc". Without a renderer or material the name is empty and fails here too.
    if (materialName.size() < 11) {
        engine::Log::Error("BulltMgr: the bullet's material name \"" + materialName +
                           "\" is too short to hold a colour code");
        return false;
    }
    const std::string colourCode = materialName.substr(8, 3);
    const std::string balloonName = BalloonNameFor(colourCode);
    if (balloonName.empty()) {
        // No balloon: an unknown colour must not move the balloon of an earlier hit.
        engine::Log::Warning("BulltMgr: material \"" + materialName + "\" has no balloon colour");
        // True lets the caller carry on, so an enemy hit in an unknown colour still leaves the
        // running list.
        return true;
    }
    GameObject* made = InstantiateMgr::Instance().GetObject("Balloon", balloonName);
    if (!made) return false; // the template load has logged its error
    ShotLookMgr::Instance().DressBalloon(made, colourCode);
    balloon = made->transform();
    balloon->SetPosition(contact.point);
    // An enemy's balloons go with the enemy; scenery and trap balloons stay at the scene
    // root instead of under whichever enemy was hit last.
    balloon->SetParent(enemyHit ? enemy.Get() : nullptr, true);
    CountBalloon(c);
    FlyProxy* fly = Util::AddMissingComponent<FlyProxy>(made);
    fly->contactPos = contact.otherCollider ? contact.otherCollider->transform() : nullptr;
    Util::AddMissingComponent<BalloonProxy>(made);
    SoundMgr::Instance().PlaySoundAt("balloon", contact.point);
    return true;
}

// The count is kept per key, while the extra lift goes to the object that was struck. For an enemy
// these differ: the root is the key and the collider's own object rises, so hits on different
// limbs share one count. For traps and scenery both are the body's object.
void BulltMgr::CountBalloon(const engine::Collision& c) {
    GameObject* key = nullptr;
    GameObject* lifted = nullptr;
    if (c.collider->CompareTag("Trap") || c.collider->CompareTag("Decorate")) {
        key = c.gameObject.Get();
        lifted = key;
    } else {
        key = enemy ? enemy->gameObject() : nullptr;
        lifted = c.collider->gameObject();
    }
    if (!key || !lifted) return;
    // Objects lifted in earlier levels are gone with their scene: their counts go with them,
    // so the map holds only what is alive instead of growing level after level.
    std::erase_if(balloonDic, [](const auto& entry) { return !entry.first.Get(); });
    // A new key starts at 0, so the first balloon makes it 1. An enemy root entered here is also
    // skipped by EnemyMgr::Tick.
    const int32_t count = ++balloonDic[Ref<GameObject>(key)];
    ++balloonsAttached;
    PlayScore::Instance().OnBalloon(contact.point);
    FlyProxy* rising = Util::AddMissingComponent<FlyProxy>(lifted);
    // Integer division: balloons 1, 2, 3 and 4 add 0, 1, 1 and 2, so four hits on one object add 4
    // in total to its upward speed.
    rising->upSpeed = rising->upSpeed + static_cast<float>(count / 2);
}

void BulltMgr::FindEnemy(Transform* t) {
    enemy = EnemyRoot::Find(t);
}

bool BulltMgr::FindAnimator(Transform* t) {
    // Starts at the struck part and climbs to its ancestors; a null start skips the loop and ends
    // in the error line.
    for (Transform* at = t; at; at = at->parent()) {
        if (engine::Animator* animator = at->gameObject()->GetComponent<engine::Animator>()) {
            animator->SetEnabled(false);
            return true;
        }
    }
    engine::Log::Error("BulltMgr: no animation controller at or above \"" + (t ? t->gameObject()->name : "") +
                       "\"");
    return false;
}

} // namespace game
