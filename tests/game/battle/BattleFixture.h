// The battle test fixture: the game fixture over a copy of the battle's fixture content
// (player, bullet, balloons, an enemy ragdoll, the four traps, a short track), with the
// battle managers initialised in start-up order and ticked every frame as the start-up
// component ticks them. Tests write extra environments into the asset folder as needed.
#pragma once

#include "support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/battle/BulltMgr.h"
#include "game/battle/EnemyMgr.h"
#include "game/battle/GroundMgr.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/TrapMgr.h"
#include "game/core/CoDelegator.h"
#include "game/core/InstantiateMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/Send.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

/// Calls the three battle ticks each frame, in the start-up component's order.
class BattleTicker : public engine::MonoBehaviour {
    ENGINE_COMPONENT(BattleTicker)
public:
    void Update() override {
        game::PlayerMgr::Instance().Tick();
        game::EnemyMgr::Instance().Tick();
        game::TrapMgr::Instance().Tick();
    }
};

/// Records the payload's first element of every message of one type (a bus listener).
class MsgRecorder {
public:
    explicit MsgRecorder(game::SendType type) : type(type) {
        game::Send::RegisterMsg(type, game::BroadcastCallBack::Of<&MsgRecorder::On>(this));
    }
    ~MsgRecorder() { game::Send::UnregisterMsg(type, game::BroadcastCallBack::Of<&MsgRecorder::On>(this)); }
    MsgRecorder(const MsgRecorder&) = delete;
    MsgRecorder& operator=(const MsgRecorder&) = delete;

    void On(const game::MsgPayload& payload) {
        times.push_back(engine::Time::time());
        if (!payload.empty()) first.push_back(payload[0]);
        else first.emplace_back(int32_t{0});
    }
    size_t Count() const { return times.size(); }
    std::vector<float> times;
    std::vector<game::MsgValue> first;

private:
    game::SendType type;
};

class BattleFixture : public GameFixture {
protected:
    void Configure(engine::EngineOptions& o) override {
        namespace fs = std::filesystem;
        fs::copy(fs::path(LIFTSHOT_TEST_DATA_DIR) / "battle", assets.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        o.width = 540;
        o.height = 960;
    }

    void SetUp() override {
        GameFixture::SetUp();
        assets.Write("Scenes/Level1.json", R"({"roots": []})");
        ASSERT_TRUE(engine::SceneManager::LoadScene("Level1"));
        game::LevelMgr::Instance().SetLevel(1);
        // Start-up order: the pool, the track, the player, the enemies, the bullets, the traps.
        game::InstantiateMgr::Instance().InitMsg();
        game::GroundMgr::Instance().Init();
        game::PlayerMgr::Instance().InitMsg();
        game::EnemyMgr::Instance().Init();
        game::BulltMgr::Instance().Init();
        game::TrapMgr::Instance().Init();
        engine::GameObject* host = engine::GameObject::Create("Launch");
        host->AddComponent<game::CoDelegator>();
        host->AddComponent<BattleTicker>();
        engine::SceneManager::DontDestroyOnLoad(host);
    }

    engine::ScriptedInputSource& Pointer() { return static_cast<engine::ScriptedInputSource&>(*rt().inputSource); }
    void Hold(float x, float y) { Pointer().Set({engine::Vector2(x, y), true}); }
    void Release() { Pointer().SetHeld(false); }

    /// Writes "Prefab/Enviroment/Enviroment <level>.json" with the given root children.
    void WriteEnvironment(const std::string& children, int level = 1) {
        assets.Write("Prefab/Enviroment/Enviroment " + std::to_string(level) + ".json",
                     R"({"name": "Enviroment )" + std::to_string(level) + R"(", "children": [)" + children + "]}");
    }
    void StartLevel() { game::Send::SendMsg(game::SendType::OnGameStart); }

    static game::PlayerMgr& Player() { return game::PlayerMgr::Instance(); }
    static game::GroundMgr& Ground() { return game::GroundMgr::Instance(); }
    static game::EnemyMgr& Enemies() { return game::EnemyMgr::Instance(); }
    static game::BulltMgr& Bullets() { return game::BulltMgr::Instance(); }
    static game::TrapMgr& Traps() { return game::TrapMgr::Instance(); }
};

} // namespace testsupport
