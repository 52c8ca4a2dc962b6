#include "game/battle/FlyProxy.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void FlyProxy::Update() {
    if (gameObject()->CompareTag("Balloon")) {
        // The balloon rides on its part; a part that is gone leaves it where it is.
        if (const engine::Transform* part = contactPos.Get()) {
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
}

} // namespace game
