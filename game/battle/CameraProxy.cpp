#include "game/battle/CameraProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/battle/PlayerMgr.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kRadToDeg = 57.29578f;

// Normalised linear interpolation along the shorter arc.
Quaternion Nlerp(Quaternion from, Quaternion to, float t) {
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}
} // namespace

float CameraProxy::YawToward(const Vector3& self, const Vector3& target) {
    if (target.x == self.x) return 0; // both directions are the same one
    const Vector3 v(target.x, self.y, self.z);
    const float lu = glm::length(self), lv = glm::length(v);
    if (lu <= 0 || lv <= 0) return 0;
    // Rounding can put the dot product of two almost equal unit vectors just above 1.
    const float cosine = std::clamp(glm::dot(self / lu, v / lv), -1.0f, 1.0f);
    const float degrees = std::acos(cosine) * kRadToDeg;
    return target.x < self.x ? -degrees : degrees;
}

void CameraProxy::Update() {
    // The win's moment: the view holds still on the end of the track.
    if (PlayerMgr::Instance().winning) return;
    engine::Transform* t = transform();
    const float step = std::clamp(rotateSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    if (step <= 0) return; // stopped game time: the turn stands exactly where it is
    if (const engine::GameObject* target = PlayerMgr::Instance().enemy.Get()) {
        angle = YawToward(t->position(), target->transform()->position());
        const Vector3 e = t->localEulerAngles();
        const Quaternion goal = engine::EulerToQuaternion(Vector3(e.x, angle, e.z));
        t->SetLocalRotation(Nlerp(t->localRotation(), goal, step));
    } else {
        t->SetLocalRotation(Nlerp(t->localRotation(), Quaternion(1, 0, 0, 0), step));
    }
}

} // namespace game
