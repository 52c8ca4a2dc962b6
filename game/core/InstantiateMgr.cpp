/*
 * Clones templates into the scene and recycles clones through one queue per name. Objects leave a
 * queue at the front, activated, and return at the back, deactivated, so the longest idle is
 * reused first. The game start message rebuilds everything, which requires InitMsg to have
 * subscribed this manager beforehand.
 */
#include "game/core/InstantiateMgr.h"

#include "engine/log/Log.h"
#include "game/core/LocalAssetMgr.h"
#include "game/core/Send.h"

namespace game {
namespace {
// Object::Instantiate appends "(Clone)" to every clone's name.
constexpr size_t kCloneSuffixLength = 7;
// Serves as folder, template name and pool key alike, so the template path is
// "Prefab/Bullt/Bullt".
constexpr const char* kBulletPool = "Bullt";
} // namespace

engine::GameObject* InstantiateMgr::GetObject(const std::string& folder, const std::string& name) {
    return GetObject(folder, name, engine::Vector3(0, 0, 0));
}

engine::GameObject* InstantiateMgr::GetObject(const std::string& folder, const std::string& name,
                                              const engine::Vector3& position) {
    auto prefab = LocalAssetMgr::Instance().Load_Prefab(folder + "/" + name);
    if (!prefab) return nullptr;
    engine::GameObject* clone = engine::Object::Instantiate(prefab->Root());
    clone->transform()->SetPositionAndRotation(position, engine::Quaternion(1, 0, 0, 0));
    return clone;
}

void InstantiateMgr::InitObjectPool() {
    FillObjectPool(kBulletPool);
}

void InstantiateMgr::FillObjectPool(const std::string& name) {
    for (int i = 0; i < Num; ++i) {
        engine::GameObject* clone = GetObject(name, name);
        // The queue is created only after a clone succeeds, so a missing template leaves no entry
        // in ObjectPoolDic.
        if (!clone) continue;
        ObjectPoolDic[name].emplace_back(clone);
        clone->transform()->SetParent(poolTF.Get(), true);
        clone->SetActive(false);
    }
}

engine::GameObject* InstantiateMgr::GetFromObjectPool(const std::string& name) {
    auto it = ObjectPoolDic.find(name);
    if (it == ObjectPoolDic.end()) {
        // A test clone proves the template exists; it stays where it was made.
        if (!GetObject(name, name)) return nullptr;
        FillObjectPool(name);
        it = ObjectPoolDic.find(name);
        if (it == ObjectPoolDic.end()) return nullptr;
    } else {
        // Entries whose objects went with an earlier level scene can never be handed out.
        std::erase_if(it->second, [](const engine::Ref<engine::GameObject>& r) { return !r; });
        // The last idle object is never handed out: the pool grows first.
        if (it->second.size() < 2) FillObjectPool(name);
    }
    auto& list = it->second;
    // Still empty when the fill added nothing, for instance because the template could not be
    // cloned.
    if (list.empty()) return nullptr;
    engine::GameObject* obj = list.front().Get();
    list.pop_front();
    obj->SetActive(true);
    return obj;
}

void InstantiateMgr::RecoveryObject(engine::GameObject* obj) {
    if (!obj) return;
    if (obj->name.size() < kCloneSuffixLength) {
        engine::Log::Error("RecoveryObject: \"" + obj->name + "\" is not a pooled clone");
        return;
    }
    // The pool is found by name alone: "Bullt(Clone)" has 12 characters, and dropping 7 leaves
    // "Bullt". Renaming a clone while it is in use would therefore keep it from returning to its
    // pool.
    auto it = ObjectPoolDic.find(obj->name.substr(0, obj->name.size() - kCloneSuffixLength));
    if (it == ObjectPoolDic.end()) return;
    it->second.emplace_back(obj);
    obj->SetActive(false);
}

void InstantiateMgr::OnGameStart() {
    ObjectPoolDic.clear();
    // The new parent must exist before the fill, which attaches each clone to poolTF.
    poolTF = engine::GameObject::Create("ObjectPool")->transform();
    InitObjectPool();
}

// Built anew for both registering and unregistering; that works because listeners compare by
// receiver and operation, not by instance.
MsgSubscriptions InstantiateMgr::Subscriptions() {
    return {
        Subscribe<SendType::OnGameStart, &InstantiateMgr::OnGameStart>(this),

    };
}

void InstantiateMgr::InitMsg() {
    Send::RegisterAll(Subscriptions());
}

void InstantiateMgr::ClearMsg() {
    Send::UnregisterAll(Subscriptions());
}

} // namespace game
