/*
 * Turns battle events into short-lived effects: trails, spark bursts, an aim line with its ring, a
 * bright flash on a hit enemy and a camera shake. The event methods only record state; the
 * billboard source registered by Attach then calls Collect, which steps that state and appends the
 * dots to draw. Flashes and shake add no dots: they swap renderer materials and move the main
 * camera's view offset. Until Attach finds a renderer with a device, events are not recorded.
 */
#include "game/battle/BattleFx.h"

#include "engine/core/CoreContext.h"
#include "engine/core/RandomMap.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/battle/BulltMgr.h"
#include "game/battle/PlayerMgr.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Billboard;
using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Trail: a few dots behind the ball, shrinking and fading, never longer than the way
// the ball has come from the muzzle (so it does not reach back into the gun).
constexpr int kTrailDots = 8;
constexpr float kTrailLength = 0.9f;
// Burst: a puff in the bullet's colour and a few white sparks.
constexpr int kBurstColoured = 20;
constexpr int kBurstWhite = 6;
constexpr float kBurstLifetime = 0.45f;
constexpr float kBurstGravity = -4.0f;
// Flash: the hit enemy drawn brighter for a moment.
constexpr float kFlashSeconds = 0.12f;
// Share of the way to white: a channel of 0.2 becomes 0.2 + 0.8 * 0.65 = 0.72.
constexpr float kFlashWhite = 0.65f;
// Aim: dots from the muzzle to the aim point, sized by their distance from the camera so
// that they stay a few pixels across whatever their depth.
constexpr int kAimDots = 22;
// Multiplied by the distance from the camera to give a size: a dot 10 m away is 0.08 m.
constexpr float kAimDotAngle = 0.008f;
constexpr float kAimStart = 0.5f;      // metres beyond the muzzle where the line begins
constexpr float kAimNoPoint = 25.0f;   // metres shown along the muzzle without an aim point
constexpr int kReticleDots = 12;
constexpr float kReticleAngle = 0.03f; // radius of the ring, as an angle seen from the camera
// Nothing is followed longer than this: a ball that missed everything flies on unseen.
constexpr float kShotSeconds = 3.0f;

Color WithAlpha(Color c, float a) {
    c.a = a;
    return c;
}

Color Lighter(const Color& c, float u) {
    return Color(c.r + (1 - c.r) * u, c.g + (1 - c.g) * u, c.b + (1 - c.b) * u, c.a);
}

// Walks up from t and stops before root, so a tag on root itself does not count.
bool UnderBalloon(const engine::Transform* t, const engine::Transform* root) {
    for (; t && t != root; t = t->parent())
        if (t->gameObject()->CompareTag("Balloon")) return true;
    return false;
}

} // namespace

BattleFx::~BattleFx() {
    // The swapped materials sit on the enemies' renderers, which may outlive this object, so they
    // are put back first.
    for (Flash& f : flashes)
        EndFlash(f);
    if (!sourceId) return;
    if (engine::CoreContext* rt = engine::CoreContext::TryCurrent())
        if (engine::Renderer* r = rt->Get<engine::Renderer>()) r->RemoveBillboardSource(sourceId);
}

void BattleFx::Attach() {
    // A second call changes nothing, so the source is never registered twice and no effect is
    // stepped twice a frame.
    if (sourceId) return;
    engine::CoreContext* rt = engine::CoreContext::TryCurrent();
    engine::Renderer* renderer = rt ? rt->Get<engine::Renderer>() : nullptr;
    if (!renderer || !renderer->HasDevice()) return;
    on = true;
    // The callback holds this, so the object must stay at its address until the destructor removes
    // the source. Sparks and flashes follow game time; the shake takes unscaled time and so still
    // runs out while the game is slowed or paused.
    sourceId = renderer->AddBillboardSource([this](std::vector<Billboard>& out) {
        Collect(out, engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
    });
}

// ---- events ------------------------------------------------------------------------

void BattleFx::OnLaunch(GameObject* bullet) {
    if (!on || !bullet) return;
    // A bullet launched again while still listed only gets a new starting point; a second entry
    // would draw its trail twice.
    for (Shot& s : shots)
        if (s.bullet.Id() == bullet->Id()) {
            s.from = bullet->transform()->position();
            return;
        }
    shots.push_back({bullet, bullet->transform()->position()});
}

void BattleFx::OnHit(const Vector3& point, const Color& colour, GameObject* enemyRoot) {
    if (!on) return;
    for (int i = 0; i < kBurstColoured + kBurstWhite; ++i) {
        // The first 20 sparks are coloured, the last 6 white. A coloured spark takes six random
        // draws and a white one four; the shake uses the same generator, so changing these counts
        // also changes later shakes.
        const bool white = i >= kBurstColoured;
        // A direction on the unit sphere, biased upward so the puff opens toward the viewer.
        const float z = engine::UnitFloat(rng) * 2 - 1, phi = engine::UnitFloat(rng) * 6.2831853f;
        // The max keeps rounding from handing sqrt a negative number when z is close to 1 or -1.
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        // The y part runs from 0.4 to 1, so each spark starts upward; the result is therefore not
        // exactly of unit length.
        const Vector3 dir(r * std::cos(phi), std::abs(z) * 0.6f + 0.4f, r * std::sin(phi));
        Spark s;
        s.position = point;
        s.velocity = dir * (white ? 3.5f + 2.0f * engine::UnitFloat(rng) : 2.0f + 2.0f * engine::UnitFloat(rng));
        s.colour = white ? Color::White() : Lighter(WithAlpha(colour, 1), 0.25f * engine::UnitFloat(rng));
        s.size = white ? 0.06f : 0.11f + 0.08f * engine::UnitFloat(rng);
        s.lifetime = kBurstLifetime * (0.7f + 0.6f * engine::UnitFloat(rng));
        sparks.push_back(s);
    }
    if (enemyRoot) StartFlash(enemyRoot);
}

void BattleFx::Shake(float metres, float seconds) {
    // Refusing a duration of zero or less keeps the division in shakeStrength meaningful.
    if (!on || seconds <= 0) return;
    // A stronger shake replaces a weaker one; a weaker one does not cut a stronger short.
    if (shakeStrength() > metres) return;
    shakeMetres = metres;
    shakeSeconds = seconds;
    shakeLeft = seconds;
}

float BattleFx::shakeStrength() const {
    // Fades linearly: 0.2 m over 0.4 s has a strength of 0.05 m with 0.1 s left, so a new shake of
    // 0.1 m would then replace it.
    return shakeSeconds > 0 ? shakeMetres * std::max(0.0f, shakeLeft / shakeSeconds) : 0.0f;
}

// ---- each drawn frame --------------------------------------------------------------

void BattleFx::Collect(std::vector<Billboard>& out, float dt, float unscaledDt) {
    if (!on) return;
    StepShake(unscaledDt);
    StepFlashes(dt);
    DrawTrails(out);
    DrawSparks(out, dt);
    DrawAim(out);
}

void BattleFx::DrawTrails(std::vector<Billboard>& out) {
    // Must come before the loop, which uses each bullet without checking it again.
    std::erase_if(shots, [](const Shot& s) { return !s.bullet || !s.bullet->activeInHierarchy(); });
    for (const Shot& s : shots) {
        const engine::Transform* t = s.bullet->transform();
        const engine::Rigidbody* body = s.bullet->GetComponent<engine::Rigidbody>();
        const engine::MeshRenderer* look = s.bullet->GetComponent<engine::MeshRenderer>();
        if (!body || !look) continue;
        const Vector3 v = body->velocity();
        const float speed = glm::length(v);
        const Vector3 p = t->position();
        // A ball 0.4 m from its launch point gets a 0.4 m trail; from 0.9 m on the length stays at
        // 0.9 m.
        const float length = std::min(kTrailLength, glm::distance(p, s.from));
        if (speed < 0.5f || length <= 0 || length > speed * kShotSeconds) continue;
        const Vector3 back = -v / speed;
        const float ball = std::abs(t->lossyScale().x);
        const Color colour = look->DrawnMaterial().color;
        for (int i = 1; i <= kTrailDots; ++i) {
            const float u = float(i) / kTrailDots;
            // Halfway along (u = 0.5) a dot has 0.575 of the ball's size and an alpha of 0.3.
            out.push_back({p + back * (length * u), ball * (0.9f - 0.65f * u), WithAlpha(colour, 0.6f * (1 - u))});
        }
    }
}

void BattleFx::DrawSparks(std::vector<Billboard>& out, float dt) {
    for (Spark& s : sparks) {
        s.age += dt;
        s.velocity.y += kBurstGravity * dt;
        s.position += s.velocity * dt;
    }
    // Removing expired sparks before drawing keeps u below 1, so the alpha below stays above zero.
    std::erase_if(sparks, [](const Spark& s) { return s.age >= s.lifetime; });
    for (const Spark& s : sparks) {
        const float u = s.age / s.lifetime;
        out.push_back({s.position, s.size * (1 - 0.6f * u), WithAlpha(s.colour, 1 - u * u)});
    }
}

void BattleFx::DrawAim(std::vector<Billboard>& out) {
    const PlayerMgr& player = PlayerMgr::Instance();
    if (!player.player || player.isGameOver || !engine::Input::GetMouseButton(0) ||
        engine::EventSystem::IsPointerOverGameObject())
        return;
    const engine::Transform* muzzle = player.bulltSpawnPos.Get();
    const engine::Camera* cam = engine::Camera::main();
    if (!muzzle || !cam) return;
    const Vector3 from = muzzle->position();
    const Vector3 aim = BulltMgr::Instance().point;
    // The zero vector stands for "no aim point"; the line then follows the muzzle for 25 m and
    // gets no ring.
    const bool hasPoint = aim != Vector3(0, 0, 0);
    const Vector3 to = hasPoint ? aim : from + muzzle->forward() * kAimNoPoint;
    const float length = glm::distance(from, to);
    // Also keeps the division below away from zero.
    if (length <= kAimStart) return;
    const Vector3 dir = (to - from) / length;
    const Vector3 eye = cam->transform()->position();
    for (int i = 0; i < kAimDots; ++i) {
        // u stops at 21/22, short of the target: with a length of 10.5 m the dots run from 0.5 m
        // to about 10.05 m.
        const float u = float(i) / kAimDots;
        const Vector3 p = from + dir * (kAimStart + (length - kAimStart) * u);
        out.push_back({p, kAimDotAngle * glm::distance(p, eye), Color(1, 1, 1, 0.3f + 0.3f * u)});
    }
    if (!hasPoint) return;
    const float d = glm::distance(to, eye);
    const Vector3 right = cam->transform()->right(), up = cam->transform()->up();
    for (int i = 0; i < kReticleDots; ++i) {
        const float a = 6.2831853f * float(i) / kReticleDots;
        // Built on the camera's right and up axes, so the ring faces the viewer; at 10 m its
        // radius is 0.3 m.
        const Vector3 p = to + (right * std::cos(a) + up * std::sin(a)) * (kReticleAngle * d);
        out.push_back({p, kAimDotAngle * 1.2f * d, Color(1, 1, 1, 0.75f)});
    }
    out.push_back({to, kAimDotAngle * 1.6f * d, Color(1, 1, 1, 0.9f)});
}

// ---- flash -------------------------------------------------------------------------

std::shared_ptr<engine::Material> BattleFx::FlashMaterialFor(const std::shared_ptr<engine::Material>& m) {
    FlashLook& look = flashMaterials[m.get()];
    // One bright copy is made per material and reused by every renderer that shares it. It takes
    // the colour of that moment, so a later change to the material's colour does not reach it.
    if (!look.flash) look = {m, std::make_shared<engine::Material>(m->name, Lighter(m->color, kFlashWhite))};
    return look.flash;
}

void BattleFx::StartFlash(GameObject* root) {
    for (Flash& f : flashes)
        if (f.root.Id() == root->Id()) {
            // Only the timer restarts. Collecting the renderers again would record the flash
            // materials as the originals, and the enemy would stay bright.
            f.left = kFlashSeconds;
            return;
        }
    Flash f;
    f.root = root;
    f.left = kFlashSeconds;
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>()) {
        // Balloons already attached to the enemy keep their own look.
        if (UnderBalloon(r->transform(), root->transform())) continue;
        std::shared_ptr<engine::Material> drawn = r->sharedMaterial();
        if (!drawn) continue;
        f.drawn.emplace_back(r, drawn);
        r->SetSharedMaterial(FlashMaterialFor(drawn));
    }
    flashes.push_back(std::move(f));
}

void BattleFx::EndFlash(Flash& f) {
    // A renderer may have been destroyed during the flash, hence the check.
    for (auto& [renderer, material] : f.drawn)
        if (renderer) renderer->SetSharedMaterial(material);
}

void BattleFx::StepFlashes(float dt) {
    for (Flash& f : flashes) {
        f.left -= dt;
        if (f.left <= 0 || !f.root) EndFlash(f);
    }
    // Same condition as in the loop above, so a flash is dropped in the very step that restored
    // its materials.
    std::erase_if(flashes, [](const Flash& f) { return f.left <= 0 || !f.root; });
}

// ---- shake -------------------------------------------------------------------------

void BattleFx::StepShake(float unscaledDt) {
    engine::Camera* cam = engine::Camera::main();
    // Runs down before the camera check, so a shake also ends while there is no main camera.
    if (shakeLeft > 0) shakeLeft = std::max(0.0f, shakeLeft - unscaledDt);
    if (!cam) return;
    const float m = shakeStrength();
    if (m <= 0) {
        // Written in every step without a shake, so the view returns to rest and an offset set
        // elsewhere does not last.
        cam->viewOffset = Vector3(0, 0, 0);
        return;
    }
    // The vertical offset is drawn first: the order the shake has always drawn in.
    const float y = engine::UniformFloat(rng, -1.0f, 1.0f);
    const float x = engine::UniformFloat(rng, -1.0f, 1.0f);
    // The offset is drawn afresh each step, with each axis within m of the centre, and does not
    // build up.
    cam->viewOffset = Vector3(x * m, y * m, 0);
}

} // namespace game
