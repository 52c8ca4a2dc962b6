#include "game/autoplay/TargetPicker.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/CoreContext.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "game/battle/BulltMgr.h"
#include "game/battle/EnemyRoot.h"
#include "game/battle/GroundMgr.h"
#include "game/battle/PlayerMgr.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Collider;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// Pixels kept clear of the screen edge: a point there is as good as out of sight.
constexpr float kEdge = 4;
// An enemy root higher than this has been knocked or lifted off its feet.
constexpr float kStandingHeight = 1.0f;
// A trap is worth its switch when its part will sweep at least this many standing blockers.
constexpr int kWorthASwitch = 2;
// Metres behind the gun where the check of a bullet's path starts.
constexpr float kBehindGun = 0.6f;
// Metres past the aim point (a part's centre) that the check of the aim ray looks.
constexpr float kBeyondAim = 2.0f;
// Frames before a target found out of sight is looked at again (a tenth of a second:
// half the gun's cooling time, and most of the bot's rays went to hidden targets).
constexpr int kLookAgainFrames = 6;
// Seconds a target stays claimed after its bullet's flight time.
constexpr float kClaimMargin = 0.15f;

MovePosDic::Blockers* CurrentBlockers() { return GroundMgr::Instance().CurrentBlockers(); }

bool HeldByBalloon(const GameObject* go) {
    const auto& held = BulltMgr::Instance().balloonDic;
    return held.count(engine::Ref<GameObject>(const_cast<GameObject*>(go))) != 0;
}

bool Standing(const GameObject* enemy) {
    return !HeldByBalloon(enemy) && enemy->transform()->position().y < kStandingHeight;
}

/// A switch still waits for its shot while its body is kinematic (the hit frees it).
bool Unshot(const GameObject& trapSwitch) {
    const engine::Rigidbody* body = trapSwitch.GetComponent<engine::Rigidbody>();
    return body && body->isKinematic();
}

bool IsTrapSwitchName(const std::string& name) {
    return name == "DropBallTrap" || name == "RollingWoodTrap" || name == "mubiaodian";
}

Vector3 PlayerPosition() {
    const GameObject* player = PlayerMgr::Instance().player.Get();
    return player ? player->transform()->position() : Vector3(0);
}

/// The band of the track a started trap part sweeps: its depth along z around the part,
/// and on which side of the part (in x) a victim must stand.
struct Sweep {
    float z = 0, halfDepth = 0;
    float x = 0, side = 0; // side: +1 victims at larger x, -1 smaller, 0 within halfWidth
    float halfWidth = 0;
    bool Covers(const Vector3& p) const {
        if (std::abs(p.z - z) > halfDepth) return false;
        if (side != 0) return (p.x - x) * side > 0;
        return std::abs(p.x - x) < halfWidth;
    }
};

std::optional<Sweep> SweepOf(const GameObject& trapSwitch) {
    Transform* group = trapSwitch.transform()->parent();
    Transform* part = group ? group->Find("Trap") : nullptr;
    if (!part) return std::nullopt;
    const Vector3 at = part->position();
    const std::string& kind = trapSwitch.name;
    if (kind == "DropBallTrap") {
        const float a = group->localEulerAngles().y;
        return Sweep{at.z, 1.1f, at.x, (a > 90 && a <= 180) ? -1.0f : 1.0f, 0};
    }
    if (kind == "RollingWoodTrap") return Sweep{at.z, 1.9f, at.x, 1.0f, 0};
    if (kind == "mubiaodian") return Sweep{at.z, 1.1f, at.x, 0, 3.2f};
    return std::nullopt;
}

} // namespace

int TargetPicker::SweptBlockers(const GameObject& trapSwitch) {
    const std::optional<Sweep> sweep = SweepOf(trapSwitch);
    const MovePosDic::Blockers* blockers = CurrentBlockers();
    if (!sweep || !blockers) return 0;
    int count = 0;
    for (const auto& b : *blockers) {
        const GameObject* go = b.Get();
        if (go && go->CompareTag("Enemy") && Standing(go) && sweep->Covers(go->transform()->position())) ++count;
    }
    return count;
}

std::optional<Vector2> TargetPicker::Pick(const engine::Camera& cam) {
    DropExpiredClaims(engine::Time::time());
    aimed = nullptr;
    const int frame = engine::Time::frameCount();
    for (const Candidate& c : Candidates()) {
        int& lookAgain = unseenUntil[engine::Ref<GameObject>(c.object)];
        if (frame < lookAgain) continue;
        if (std::optional<Vector2> at = Visible(cam, c)) {
            aimed = c.object;
            return at;
        }
        lookAgain = frame + kLookAgainFrames;
    }
    return std::nullopt;
}

void TargetPicker::Claim(GameObject* target, float now) {
    if (!target) return;
    const Transform* gun = PlayerMgr::Instance().gun.Get();
    const float speed = BulltMgr::Instance().speed;
    float flight = 0.5f;
    if (gun && speed > 0) flight = glm::distance(gun->position(), target->transform()->position()) / speed;
    // A little longer than the flight: the hit lands during a physics step after it.
    claims.push_back({target, now + flight + kClaimMargin});
}

bool TargetPicker::Claimed(const GameObject* go) const {
    return std::any_of(claims.begin(), claims.end(), [&](const ClaimEntry& c) { return c.target.Get() == go; });
}

void TargetPicker::DropExpiredClaims(float now) {
    std::erase_if(claims, [&](const ClaimEntry& c) { return !c.target || c.until <= now; });
}

std::vector<TargetPicker::Candidate> TargetPicker::Candidates() {
    std::vector<Candidate> out;
    if (!CurrentBlockers()) return out;
    AddTrapSwitches(out);
    AddBridgeSwitches(out);
    AddEnemies(out);
    return out;
}

void TargetPicker::RefreshSwitches() {
    GameObject* env = GroundMgr::Instance().enviroment.Get();
    if (env == switchesOf.Get() && switchesOf) return;
    switchesOf = env;
    switches.clear();
    solidParts.clear();
    unseenUntil.clear();
    if (!env) return;
    for (Transform* t : env->GetComponentsInChildren<Transform>()) {
        GameObject* go = t->gameObject();
        if (go->CompareTag("Trap") && IsTrapSwitchName(go->name)) switches.emplace_back(go);
    }
}

void TargetPicker::AddTrapSwitches(std::vector<Candidate>& out) {
    RefreshSwitches();
    for (const auto& s : switches) {
        GameObject* go = s.Get();
        if (go && Unshot(*go) && !Claimed(go) && SweptBlockers(*go) >= kWorthASwitch) out.push_back({go, true});
    }
}

void TargetPicker::AddBridgeSwitches(std::vector<Candidate>& out) {
    for (const auto& b : *CurrentBlockers()) {
        const GameObject* deck = b.Get();
        if (!deck || !deck->CompareTag("Brige")) continue;
        Transform* group = deck->transform()->parent();
        Transform* sw = group ? group->Find("Brige") : nullptr;
        if (sw && Unshot(*sw->gameObject()) && !Claimed(sw->gameObject())) out.push_back({sw->gameObject(), true});
    }
}

void TargetPicker::AddEnemies(std::vector<Candidate>& out) {
    const Vector3 player = PlayerPosition();
    struct Ranked {
        GameObject* enemy;
        bool claimed;
        float distance;
    };
    std::vector<Ranked> enemies;
    for (const auto& b : *CurrentBlockers()) {
        GameObject* go = b.Get();
        // An enemy held by a balloon no longer runs and rises out of the move point by itself.
        if (!go || !go->CompareTag("Enemy") || HeldByBalloon(go)) continue;
        enemies.push_back({go, Claimed(go), glm::distance(go->transform()->position(), player)});
    }
    // Nearest first; one with a bullet on its way goes last (shot again only when nothing
    // else is in sight).
    std::stable_sort(enemies.begin(), enemies.end(), [](const Ranked& a, const Ranked& b) {
        if (a.claimed != b.claimed) return !a.claimed;
        return a.distance < b.distance;
    });
    for (const Ranked& e : enemies) out.push_back({e.enemy, false});
}

std::optional<Vector2> TargetPicker::Visible(const engine::Camera& cam, const Candidate& c) {
    for (const engine::Ref<Collider>& ref : SolidParts(*c.object)) {
        const Collider* part = ref.Get();
        if (!part || !part->IsActiveAndEnabled()) continue;
        if (std::optional<Vector2> at = VisiblePoint(cam, c, *part)) return at;
    }
    return std::nullopt;
}

const std::vector<engine::Ref<Collider>>& TargetPicker::SolidParts(const GameObject& target) {
    // A target's own colliders do not change while it is one (balloons come with the hit
    // that ends it); looked up once per target instead of every frame.
    auto [it, added] = solidParts.try_emplace(engine::Ref<GameObject>(const_cast<GameObject*>(&target)));
    if (added)
        for (Collider* part : target.GetComponentsInChildren<Collider>())
            if (!part->isTrigger()) it->second.emplace_back(part);
    return it->second;
}

std::optional<Vector2> TargetPicker::VisiblePoint(const engine::Camera& cam, const Candidate& c,
                                                  const Collider& part) {
    Vector3 aim = part.bounds().center;
    // Lead a moving part by the bullet's flight time.
    if (const engine::Rigidbody* body = part.attachedRigidbody(); body && !body->isKinematic()) {
        const Transform* gun = PlayerMgr::Instance().gun.Get();
        const float speed = BulltMgr::Instance().speed;
        if (gun && speed > 0) aim += body->velocity() * (glm::distance(gun->position(), aim) / speed);
    }
    const Vector3 screen = cam.WorldToScreenPoint(aim);
    const float w = static_cast<float>(cam.pixelWidth()), h = static_cast<float>(cam.pixelHeight());
    if (screen.z <= cam.nearClipPlane || screen.x < kEdge || screen.y < kEdge || screen.x > w - kEdge ||
        screen.y > h - kEdge)
        return std::nullopt;
    engine::RaycastHit hit;
    const engine::Ray ray = cam.ScreenPointToRay(screen);
    // What the ray meets beyond the aim point cannot be the part around it.
    const float reach = glm::distance(ray.origin, aim) + kBeyondAim;
    if (!engine::Physics::Raycast(ray, hit, reach, PlayerMgr::Instance().mask) || !hit.collider) return std::nullopt;
    if (!Belongs(*hit.collider, c) || !PathClear(hit.point, c)) return std::nullopt;
    return Vector2(screen.x, screen.y);
}

int TargetPicker::BulletMask() {
    // What a bullet collides with: the layers its template's layer meets, triggers aside.
    if (!bulletMask) {
        bulletMask = PlayerMgr::Instance().mask;
        if (auto bullet = engine::Resources::Load<engine::PrefabAsset>("Prefab/Bullt/Bullt"); bullet && bullet->Root())
            bulletMask = static_cast<int>(engine::CoreContext::Current().settings.CollisionMask(bullet->Root()->layer()));
    }
    return *bulletMask;
}

bool TargetPicker::PathClear(const Vector3& point, const Candidate& c) {
    // The bullet leaves the gun, not the camera: something between the two may stop it.
    const Transform* gun = PlayerMgr::Instance().gun.Get();
    if (!gun) return true;
    const Vector3 gunAt = gun->position();
    const float length = glm::distance(gunAt, point);
    if (length < 1e-3f) return true;
    const Vector3 dir = (point - gunAt) / length;
    // From a little behind the gun: a ray that starts inside a collider does not see it,
    // but a bullet launched there still hits it.
    const Vector3 from = gunAt - dir * kBehindGun;
    engine::RaycastHit first;
    if (!engine::Physics::Raycast(engine::Ray(from, dir), first, length + kBehindGun + 0.05f, BulletMask()))
        return true;
    return first.collider && Belongs(*first.collider, c);
}

bool TargetPicker::Belongs(const Collider& hit, const Candidate& c) const {
    GameObject* go = hit.gameObject();
    if (c.isSwitch) {
        const engine::Rigidbody* body = hit.attachedRigidbody();
        return go == c.object || (body && body->gameObject() == c.object);
    }
    if (!EnemyRoot::OnEnemyLayer(go)) return false;
    Transform* root = EnemyRoot::Find(hit.transform());
    return root && root->gameObject() == c.object;
}

} // namespace game
