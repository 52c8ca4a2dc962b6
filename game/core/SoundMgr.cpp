#include "game/core/SoundMgr.h"

#include "engine/core/Transform.h"

namespace game {

void SoundMgr::Start() {
    musicBg = MakeChannel("musicBg");
    soundGo = MakeChannel("soundGo");
}

engine::GameObject* SoundMgr::MakeChannel(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // At the parent's own position: the local pose is kept, not the world one.
    go->transform()->SetParent(transform(), false);
    return go;
}

} // namespace game
