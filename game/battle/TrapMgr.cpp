/*
 * Runs a trap from the shot on its switch to the enemies its part strikes. The switch's object
 * name picks a row of a table, whose two member functions start the part and later knock what it
 * touches. A start leaves the current switch, part and roll direction in members that the contact
 * handlers read, so a contact steers the trap shot last, whichever part reported it. A contact
 * first takes the enemy off the track's blockers, then stops its animation, then applies the
 * impulse.
 */
#include "game/battle/TrapMgr.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/BattleFx.h"
#include "game/battle/ColliderProxy.h"
#include "game/battle/EnemyRoot.h"
#include "game/battle/GroundMgr.h"
#include "game/core/CoDelegator.h"
#include "game/core/Send.h"
#include "game/core/SoundMgr.h"
#include "game/core/Util.h"

#include <string>

namespace game {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;

namespace {
// Accepts null so that the pointer from a handle can be passed straight in; null also comes back
// when the object has no rigid body.
engine::Rigidbody* BodyOf(const Transform* t) {
    return t ? t->gameObject()->GetComponent<engine::Rigidbody>() : nullptr;
}

// In degrees: Tick treats any angle above 360 - 0.001 = 359.999 as a finished turn.
constexpr float kUprightTolerance = 1e-3f;
// A trap knocking an enemy down jolts the view a little.
constexpr float kKnockShake = 0.05f;
constexpr float kKnockShakeSeconds = 0.3f;

// Returns false so that a start function can log and fail in one statement.
bool Missing(const std::string& what) {
    engine::Log::Error("TrapMgr: " + what);
    return false;
}
} // namespace

// InitMsg and ClearMsg both take their list from here, so a handler added to it is registered and
// removed alike.
MsgSubscriptions TrapMgr::Subscriptions() {
    return {
        Subscribe<SendType::GetTrapRotation, &TrapMgr::GetTrapRotation>(this),
    };
}

void TrapMgr::InitMsg() {
    Send::RegisterAll(Subscriptions());
}
void TrapMgr::ClearMsg() {
    Send::UnregisterAll(Subscriptions());
}

// ---- starting a trap ---------------------------------------------------------------

void TrapMgr::GetTrapRotation(const MsgOf<SendType::GetTrapRotation>& msg) {
    // Set before the part is looked up, because StartPart and StartRollingWood read the switch
    // through this member. It stays set when the start fails.
    trapTF = msg.trap;
    Transform* trapSwitch = trapTF.Get();
    if (!trapSwitch) return;
    Transform* group = trapSwitch->parent();
    // A switch without a parent ends in the same error as a group without a "Trap".
    ball = group ? group->Find("Trap") : nullptr;
    if (!ball) {
        Missing("switch \"" + trapSwitch->gameObject()->name + "\" has no sibling \"Trap\"");
        return;
    }
    // A part that could not start gets neither the sound nor the relay below.
    if (!StartPart(ball.Get())) return;
    SoundMgr::Instance().PlaySoundAt("pop", trapSwitch->position());
    // Reads ball again instead of reusing the part passed above: StartHammer has moved it to the
    // child "BaiChui", and the relay belongs there.
    colliderProxy = Util::AddMissingComponent<ColliderProxy>(ball->gameObject());
    colliderProxy->colliderEnter.Add(
        [](const engine::Collision& c) { TrapMgr::Instance().OnColliderEnter(c); });
}

// ---- the kinds of trap --------------------------------------------------------------

std::span<const TrapKind> TrapMgr::Kinds() {
    // Static storage keeps the rows alive behind the span and the pointers handed out. Names must
    // match the content exactly, including case.
    static constexpr TrapKind kKinds[] = {
        {"DropBallTrap", &TrapMgr::StartDropBall, &TrapMgr::KnockAlongRoll},
        {"RollingWoodTrap", &TrapMgr::StartRollingWood, &TrapMgr::KnockAside},
        {"mubiaodian", &TrapMgr::StartHammer, &TrapMgr::KnockAside},
        {"Brige", &TrapMgr::StartBridge, &TrapMgr::KnockAside},
    };
    return kKinds;
}

const TrapKind* TrapMgr::FindKind(std::string_view switchName) {
    for (const TrapKind& kind : Kinds())
        if (kind.name == switchName) return &kind;
    return nullptr;
}

bool TrapMgr::StartPart(Transform* part) {
    // A switch of no known kind still relays its part's contacts; it sets nothing going.
    const TrapKind* kind = FindKind(trapTF->gameObject()->name);
    return !kind || (this->*kind->start)(part);
}

bool TrapMgr::StartDropBall(Transform* part) {
    engine::Rigidbody* body = BodyOf(part);
    if (!body) return Missing("drop ball \"Trap\" has no rigid body");
    // The group's turn about y picks the side: 180 gives (-1, -1, 0), while 0, 90 and 270 give (1,
    // -1, 0). The part was found under the group, so it has a parent.
    const float a = part->parent()->localEulerAngles().y;
    speedDir = (a > 90 && a <= 180) ? Vector3(-1, -1, 0) : Vector3(1, -1, 0);
    // The direction is not of unit length: at speed 3 the velocity is (3, -3, 0) or (-3, -3, 0),
    // about 4.24 units per second along the diagonal.
    body->SetVelocity(speedDir * speed);
    return true;
}

bool TrapMgr::StartRollingWood(Transform* part) {
    // Kept for Tick, which turns the baffle back. The switch has a parent here, since
    // GetTrapRotation gives up earlier without one.
    baffle = trapTF->parent()->Find("Baffle");
    if (!baffle) return Missing("rolling log group has no \"Baffle\"");
    engine::Rigidbody* body = BodyOf(part);
    if (!body) return Missing("rolling log \"Trap\" has no rigid body");
    body->SetVelocity(Vector3(1, 0, 0) * speed);
    return true;
}

bool TrapMgr::StartHammer(Transform* part) {
    engine::Animator* animator = part->gameObject()->GetComponent<engine::Animator>();
    if (!animator) return Missing("hammer \"Trap\" has no animation controller");
    animator->SetEnabled(true);
    // From here on the child is the current part: its body is the one steered and its contacts are
    // the ones relayed.
    ball = part->Find("BaiChui");
    if (!ball) return Missing("hammer \"Trap\" has no child \"BaiChui\"");
    return true;
}

bool TrapMgr::StartBridge(Transform* part) {
    engine::Rigidbody* body = BodyOf(part);
    if (!body) return Missing("bridge \"Trap\" has no rigid body");
    // The bridge gets no velocity; releasing its body is all that sets it moving.
    body->SetConstraints(engine::RigidbodyConstraints::None);
    CoDelegator::StartRoutine(OnBrigeDown(part));
    return true;
}

// The handle is taken by value because the routine resumes after its caller has returned, when a
// reference to the caller's temporary would dangle.
engine::Routine TrapMgr::OnBrigeDown(Ref<Transform> bridge) {
    co_await engine::WaitForSeconds{1.5f};
    Send::SendMsg<SendType::RemoveTrap>({bridge});
}

// ---- trap-part contacts ------------------------------------------------------------

void TrapMgr::OnColliderEnter(const engine::Collision& c) {
    if (c.contacts.empty() || !c.collider) return;
    // Kept in a member because KnockAside needs its thisCollider to tell the sides apart.
    contact = c.contacts[0];
    GameObject* other = c.gameObject.Get();
    // Both knock functions use this body without a null test of their own, so a contact without
    // one must stop here.
    if (!c.collider->gameObject()->GetComponent<engine::Rigidbody>()) return;
    if (!other || other->CompareTag("Bullt") || !EnemyRoot::OnEnemyLayer(other)) return;
    FindEnemy(other->transform());
    // A local handle, because the sends below run other handlers and the member is overwritten by
    // the next contact.
    const Ref<Transform> root = enemy;
    if (!root) return;
    MovePosDic::Blockers* blockers = GroundMgr::Instance().CurrentBlockers();
    // The messages go out only when this contact took the enemy off the current blockers. An enemy
    // no longer listed is still knocked, without being announced again.
    if (blockers && MovePosDic::RemoveFirst(*blockers, root->gameObject())) {
        Send::SendMsg<SendType::MoveCheck>();
        Send::SendMsg<SendType::RemoveEnemy>({root});
    }
    if (!root) return; // a send may have ended the enemy's level scene
    engine::Animator* animator = root->gameObject()->GetComponent<engine::Animator>();
    if (!animator) {
        engine::Log::Error("TrapMgr: enemy root \"" + root->gameObject()->name +
                           "\" has no animation controller");
        return;
    }
    // A disabled animator is also what TriggerProxy::OutOfTheFight tests, so this keeps the enemy
    // from blocking a later move point.
    animator->SetEnabled(false);
    KnockAndSteer(c, other);
    BattleFx::Instance().Shake(kKnockShake, kKnockShakeSeconds);
}

void TrapMgr::KnockAndSteer(const engine::Collision& c, GameObject* other) {
    // The current trap's kind decides, even for the contacts of a part started before it.
    const TrapKind* kind = trapTF ? FindKind(trapTF->gameObject()->name) : nullptr;
    (this->*(kind ? kind->knock : &TrapMgr::KnockAside))(c, other);
}

void TrapMgr::KnockAlongRoll(const engine::Collision& c, GameObject*) {
    engine::Rigidbody* part = c.collider->gameObject()->GetComponent<engine::Rigidbody>();
    engine::Rigidbody* current = BodyOf(ball.Get());
    part->AddForce(speedDir * force, engine::ForceMode::Impulse);
    // The factor speed is left out here, which slows the ball from (3, -3, 0) to (1, -1, 0) at the
    // default speed.
    if (current) current->SetVelocity(speedDir);
}

void TrapMgr::KnockAside(const engine::Collision& c, GameObject* other) {
    engine::Rigidbody* part = c.collider->gameObject()->GetComponent<engine::Rigidbody>();
    engine::Rigidbody* current = BodyOf(ball.Get());
    const Transform* touched = contact.thisCollider ? contact.thisCollider->transform() : nullptr;
    // Equal x counts as left, and a contact without a thisCollider counts as right. With the enemy
    // at x 2 and the touched part at x 5, the enemy gets the impulse (-30, 0, 0) and the current
    // part the velocity (-3, -3, 0).
    const bool enemyOnLeft = touched && other->transform()->position().x <= touched->position().x;
    if (enemyOnLeft) {
        part->AddForce(Vector3(-1, 0, 0) * force, engine::ForceMode::Impulse);
        if (current) current->SetVelocity(Vector3(-speed, -speed, 0));
    } else {
        part->AddForce(Vector3(1, 0, 0) * force, engine::ForceMode::Impulse);
        if (current) current->SetVelocity(Vector3(speed, -speed, 0));
    }
}

void TrapMgr::FindEnemy(Transform* t) {
    enemy = EnemyRoot::Find(t);
}

// ---- baffle return -----------------------------------------------------------------

void TrapMgr::Tick() {
    if (!trapTF || !baffle) return;
    Vector3 e = baffle->localEulerAngles();
    // Only a tilt between 270 and 360 is turned back, one degree per call: 300 reaches 0 after 60
    // calls. An upright baffle reads 0 and stops here.
    if (e.z <= 270) return;
    // Angles read back from the rotation carry rounding: a turn that reaches 360 within it
    // is upright (0), not a hair below 360 and so one more degree past it.
    e.z += 1;
    if (e.z > 360 - kUprightTolerance) e.z = 0;
    baffle->SetLocalEulerAngles(e);
}

} // namespace game
