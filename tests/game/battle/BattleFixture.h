// The battle test fixture: the game fixture over a copy of the battle's fixture content
// (player, bullet, balloons, an enemy ragdoll, the four traps, a short track), with the
// battle managers initialised in start-up order and ticked every frame as the start-up
// component ticks them. Tests write extra environments into the asset folder as needed.
#pragma once

#include "support/GameFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/BulltMgr.h"
#include "game/battle/ColliderProxy.h"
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
class BattleTicker : public engine::Behaviour {
    ENGINE_COMPONENT(BattleTicker)
public:
    void Update() override {
        game::PlayerMgr::Instance().Tick();
        game::EnemyMgr::Instance().Tick();
        game::TrapMgr::Instance().Tick();
    }
};

/// The count of messages seen by every MsgRecorder, for ordering across types.
struct MsgSequence {
    static inline int sequence = 0;
};

/// Records every message of type T with its payload, time and frame (a bus listener).
template <game::SendType T> class MsgRecorder : public MsgSequence {
public:
    MsgRecorder() { game::Send::RegisterMsg(Subscription()); }
    ~MsgRecorder() { game::Send::UnregisterMsg(Subscription()); }
    MsgRecorder(const MsgRecorder&) = delete;
    MsgRecorder& operator=(const MsgRecorder&) = delete;

    void On(const game::MsgOf<T>& msg) {
        order.push_back(++sequence);
        times.push_back(engine::Time::time());
        frames.push_back(engine::Time::frameCount());
        msgs.push_back(msg);
    }
    size_t Count() const { return times.size(); }
    std::vector<float> times;
    /// The frame of each message (Time::frameCount).
    std::vector<int> frames;
    std::vector<game::MsgOf<T>> msgs;
    /// Position of each message among those of every recorder, for ordering across types.
    std::vector<int> order;

private:
    game::MsgSubscription Subscription() { return game::Subscribe<T, &MsgRecorder::On>(this); }
};

class BattleFixture : public GameFixture {
protected:
    /// Tests that end levels want the game-over window: the app package's window templates
    /// and the UI root.
    virtual bool WithWindows() const { return false; }

    void Configure(engine::EngineOptions& o) override {
        namespace fs = std::filesystem;
        fs::copy(fs::path(LIFTSHOT_TEST_DATA_DIR) / "battle", assets.Path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // The battle plays the app package's sound effects.
        fs::copy(fs::path(LIFTSHOT_ASSET_DIR) / "Sound", assets.Path() / "Sound",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        if (WithWindows())
            for (const char* folder : {"ui", "Atlas", "Fonts"})
                fs::copy(fs::path(LIFTSHOT_ASSET_DIR) / folder, assets.Path() / folder,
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
        if (WithWindows()) {
            auto root = engine::Resources::Load<engine::PrefabAsset>("ui/Prefab/UIRoot");
            ASSERT_TRUE(root);
            engine::SceneManager::DontDestroyOnLoad(engine::Object::Instantiate(root->Root()));
        }
        engine::GameObject* host = engine::GameObject::Create("Launch");
        host->AddComponent<game::CoDelegator>();
        host->AddComponent<BattleTicker>();
        engine::SceneManager::DontDestroyOnLoad(host);
    }

    engine::ScriptedInputSource& Pointer() {
        return static_cast<engine::ScriptedInputSource&>(*rt().inputSource);
    }
    void Hold(float x, float y) { Pointer().Set({engine::Vector2(x, y), true}); }
    void Release() { Pointer().SetHeld(false); }

    /// Writes "Prefab/Enviroment/Enviroment <level>.json" with the given root children.
    void WriteEnvironment(const std::string& children, int level = 1) {
        assets.Write("Prefab/Enviroment/Enviroment " + std::to_string(level) + ".json",
                     R"({"name": "Enviroment )" + std::to_string(level) + R"(", "children": [)" + children +
                         "]}");
    }
    void StartLevel() { game::Send::SendMsg<game::SendType::OnGameStart>(); }

    /// A move point's trigger volume, as the track content has it.
    static std::string MovePoint(int number, const engine::Vector3& p, const std::string& children = "") {
        std::string node =
            R"({"name": "MovePos)" + std::to_string(number) + R"(", "position": [)" + Num(p.x) + ", " +
            Num(p.y) + ", " + Num(p.z) +
            R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [3, 2, 3]}])";
        if (!children.empty()) node += R"(, "children": [)" + children + "]";
        return node + "}";
    }
    static std::string GroundNode() {
        return R"({"name": "Ground", "position": [0, -0.5, 30], "components": [{"type": "BoxCollider", "size": [60, 1, 100]}]})";
    }
    static std::string Node(const std::string& prefab, const engine::Vector3& p) {
        return R"({"prefab": ")" + prefab + R"(", "position": [)" + Num(p.x) + ", " + Num(p.y) + ", " +
               Num(p.z) + "]}";
    }
    /// A track on which the player stays at move point 1: a bridge deck behind the player
    /// blocks it (straight behind, so the camera does not turn toward it), and the end is far.
    void QuietTrack(const std::string& extra = "") {
        WriteEnvironment(
            GroundNode() + ", " + MovePoint(1, {0, 0, 0}, Node("Prefab/Trap/Bridge", {0, 0, -5})) + ", " +
            MovePoint(2, {0, 0, 70}) + R"(, {"name": "FxLevelUp"})" + (extra.empty() ? "" : ", " + extra));
    }

    static std::string Num(float v) { return std::to_string(v); }

    /// The collision `own` receives when it starts touching `other` at `point`, as the
    /// physics world delivers it (for contacts whose geometry a test does not need to stage).
    static engine::Collision Touching(engine::Collider* own, engine::Collider* other,
                                      const engine::Vector3& point) {
        engine::Collision c;
        c.collider = other;
        c.rigidbody = other->attachedRigidbody();
        c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
        c.transform = c.gameObject->transform();
        engine::ContactPoint contact;
        contact.point = point;
        contact.thisCollider = own;
        contact.otherCollider = other;
        c.contacts.push_back(contact);
        return c;
    }
    /// The object at a "/"-separated path under the first loaded object named `root`.
    static engine::GameObject* At(const std::string& root, const std::string& path = "") {
        engine::GameObject* r = engine::GameObject::Find(root);
        if (!r || path.empty()) return r;
        engine::Transform* t = r->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    /// A bullet taken from the pool in the given material and launched, as a shot does.
    static engine::GameObject* LiveBullet(const std::string& material = "Materials/BallMat_Red") {
        engine::GameObject* b = game::InstantiateMgr::Instance().GetFromObjectPool("Bullt");
        b->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Resources::Load<engine::Material>(material));
        game::Send::SendMsg<game::SendType::OnBulltEnable>({b});
        return b;
    }
    /// The bullet's relay receives a contact with `part`, as from the physics step.
    static void Hit(engine::GameObject* bullet, engine::GameObject* part) {
        engine::Collider* other = part->GetComponent<engine::Collider>();
        bullet->GetComponent<game::ColliderProxy>()->OnCollisionEnter(
            Touching(bullet->GetComponent<engine::Collider>(), other, other->transform()->position()));
    }

    static game::PlayerMgr& Player() { return game::PlayerMgr::Instance(); }
    static game::GroundMgr& Ground() { return game::GroundMgr::Instance(); }
    static game::EnemyMgr& Enemies() { return game::EnemyMgr::Instance(); }
    static game::BulltMgr& Bullets() { return game::BulltMgr::Instance(); }
    static game::TrapMgr& Traps() { return game::TrapMgr::Instance(); }
};

} // namespace testsupport
