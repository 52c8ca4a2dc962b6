#include "game/windows/Util.h"

namespace game {

// Each setter reads the whole value once and writes it back in one assignment, so an
// element is never left half-updated.

void Util::SetPosX(engine::Transform* trans, float x) {
    engine::Vector3 p = trans->localPosition();
    trans->SetLocalPosition({x, p.y, p.z});
}

void Util::SetPosY(engine::Transform* trans, float y) {
    engine::Vector3 p = trans->localPosition();
    trans->SetLocalPosition({p.x, y, p.z});
}

void Util::SetRotZ(engine::GameObject* go, float angle) {
    engine::Vector3 e = go->transform()->localEulerAngles();
    go->transform()->SetLocalEulerAngles({e.x, e.y, angle});
}

void Util::SetScale(engine::Transform* trans, float scale) {
    trans->SetLocalScale({scale, scale, scale});
}

} // namespace game
