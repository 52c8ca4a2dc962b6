/*
 * Reacts to a balloon's contacts: meeting another object tagged Balloon at nearly the same z sets
 * that one's offsetZ, and the end of a contact zeroes the owner's angular velocity.
 */
#include "game/battle/BalloonProxy.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/FlyProxy.h"

#include <cmath>

namespace game {

void BalloonProxy::OnCollisionEnter(const engine::Collision& c) {
    engine::GameObject* other = c.gameObject.Get();
    if (!other || !other->CompareTag("Balloon")) return;
    // Depths 1.00 and 1.05 go on to the shift, 1.00 and 1.20 stop here.
    if (std::abs(transform()->position().z - other->transform()->position().z) >= 0.1f) return;
    if (FlyProxy* fly = other->GetComponent<FlyProxy>()) fly->offsetZ = -0.05f;
}

void BalloonProxy::OnCollisionExit(const engine::Collision& /*c*/) {
    if (engine::Rigidbody* body = gameObject()->GetComponent<engine::Rigidbody>())
        body->SetAngularVelocity(engine::Vector3(0, 0, 0));
}

} // namespace game
