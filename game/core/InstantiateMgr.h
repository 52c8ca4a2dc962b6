// Clones object templates into the current scene and keeps pools of idle clones by
// name, so that objects made many times per level (the bullets) are reused. The pools
// are rebuilt at every game start under a fresh "ObjectPool" object of the level scene.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "game/core/MsgSubscription.h"
#include "game/core/Singleton.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace game {

class InstantiateMgr : public Singleton<InstantiateMgr> {
public:
    /// Parent of every pooled clone: the current "ObjectPool" object, or none.
    engine::Ref<engine::Transform> poolTF;
    /// Idle clones per pool name; the front is handed out first.
    std::unordered_map<std::string, std::deque<engine::Ref<engine::GameObject>>> ObjectPoolDic;
    /// Clones added to a pool by one fill.
    int Num = 10;

    /// Clones the template "Prefab/" + folder + "/" + name at the origin with no rotation;
    /// none (after the load's error line) when there is no such template.
    engine::GameObject* GetObject(const std::string& folder, const std::string& name);
    engine::GameObject* GetObject(const std::string& folder, const std::string& name,
                                  const engine::Vector3& position);
    /// Fills the bullet pool "Bullt".
    void InitObjectPool();
    /// Adds Num inactive clones of the template name/name to the pool `name`.
    void FillObjectPool(const std::string& name);
    /// Hands out the object idle longest, activated; grows the pool by Num first when
    /// fewer than 2 are idle. None when the template does not exist.
    engine::GameObject* GetFromObjectPool(const std::string& name);
    /// Gives an object back to the pool named by its name less the 7-character clone
    /// suffix: appended at the back and deactivated. An object of no pool is left alone.
    void RecoveryObject(engine::GameObject* obj);
    /// Forgets all pools, makes a new "ObjectPool" object and fills the bullet pool.
    void OnGameStart();

    void InitMsg();
    void ClearMsg();
    /// The bus subscriptions InitMsg registers and ClearMsg removes.
    MsgSubscriptions Subscriptions();
    void Init() { InitMsg(); }
    void Clear() { ClearMsg(); }

private:
    friend class Singleton<InstantiateMgr>;
    InstantiateMgr() = default;
};

} // namespace game
