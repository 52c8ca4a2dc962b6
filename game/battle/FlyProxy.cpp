#include "game/battle/FlyProxy.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/battle/EnemyRoot.h"

namespace game {

namespace {

// A lifted object that has risen this far past the top of the view (in view heights), or
// has been left this many metres behind the camera, is out of the player's sight for good:
// it only rises, and the camera only looks up the track.
constexpr float kAboveView = 0.5f;
constexpr float kBehindCamera = 2.0f;

bool OutOfSightForGood(const engine::Vector3& p) {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vector3 v = cam->WorldToViewportPoint(p);
    return v.z < -kBehindCamera || (v.z > 0 && v.y > 1 + kAboveView);
}

} // namespace

void FlyProxy::Update() {
    if (gameObject()->CompareTag("Balloon")) {
        // The balloon rides on its part; a part that is gone leaves it where it is, and one
        // switched off out of sight takes the balloon with it.
        if (const engine::Transform* part = contactPos.Get()) {
            if (!part->gameObject()->activeInHierarchy()) {
                gameObject()->SetActive(false);
                return;
            }
            const engine::Vector3 p = part->position();
            transform()->SetPosition(engine::Vector3(p.x, p.y, p.z + offsetZ));
        }
        return;
    }
    engine::Rigidbody* body = gameObject()->GetComponent<engine::Rigidbody>();
    if (!body) {
        if (!reportedNoBody)
            engine::Log::Error("FlyProxy: \"" + gameObject()->name + "\" has no rigid body to lift");
        reportedNoBody = true;
        return;
    }
    // Replaced every frame, so the object rises at a constant speed whatever gravity does.
    body->SetVelocity(engine::Vector3(0, 1, 0) * upForce * upSpeed);
    SwitchOffOutOfSight();
}

void FlyProxy::SwitchOffOutOfSight() {
    // Without this, every enemy and prop lifted in a level would go on being simulated
    // until the level ends. Trap parts stay: the trap manager still drives them.
    if (gameObject()->CompareTag("Trap") || !OutOfSightForGood(transform()->position())) return;
    engine::Transform* unit = EnemyRoot::OnEnemyLayer(gameObject()) ? EnemyRoot::Find(transform()) : transform();
    if (unit) unit->gameObject()->SetActive(false);
}

} // namespace game
