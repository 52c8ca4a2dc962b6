// A battle level headless against Bullet alone: 30 enemy ragdolls of 6 bodies (15 held
// by balloons, 15 running at the player), 20 live bullets and 15 balloons, stepped 1,800
// frames (30 s) through the engine with the battle managers ticking (BattleFrames), and
// the same bodies built straight in Bullet with the engine's settings and stepped as many
// times (BulletAlone). BattleOverhead times both in each iteration and reports their ratio
// (game and engine over Bullet) and the engine's mean frame time.
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "bench/support/BulletBaseline.h"
#include "game/battle/BulltMgr.h"
#include "game/battle/ColliderProxy.h"
#include "game/battle/EnemyMgr.h"
#include "game/battle/GroundMgr.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/TrapMgr.h"
#include "game/core/CoDelegator.h"
#include "game/startup/GameComponents.h"
#include "game/startup/GameFlow.h"
#include "game/core/ISingleton.h"
#include "game/core/InstantiateMgr.h"
#include "game/core/LevelMgr.h"
#include "game/core/Send.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;

constexpr int kFrames = 1800;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kEnemies = 30;
constexpr int kHeld = 15; // enemies with a balloon; the others run
constexpr int kBullets = 20;

// Enemies stand in a block well ahead of the player, outside every move point's volume,
// and far enough that the runners do not reach it within the run.
Vector3 EnemyAt(int i) {
    return Vector3((i % 6) * 3.0f - 7.5f, 0, 40 + (i / 6) * 4.0f);
}
// Bullets leave the muzzle toward points high in the sky, spread out, and fly on.
Vector3 SkyPoint(int i) {
    return Vector3((i % 5) * 40.0f - 80, 300, 200 + (i / 5) * 30.0f);
}

// ---- the level through the engine -------------------------------------------------

/// Calls the three battle ticks each frame, as the start-up component does.
class Ticker : public engine::Behaviour {
    ENGINE_COMPONENT(Ticker)
public:
    void Update() override {
        game::PlayerMgr::Instance().Tick();
        game::EnemyMgr::Instance().Tick();
        game::TrapMgr::Instance().Tick();
    }
};

/// The battle's fixture content with a level of 30 enemies, in a folder of its own.
class BenchAssets {
public:
    BenchAssets() {
        root = fs::temp_directory_path() / ("liftshot-battle-bench-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::copy(fs::path(LIFTSHOT_ASSET_DIR).parent_path() / "tests/data/battle", root,
                 fs::copy_options::recursive);
        std::string env = R"({"name": "Enviroment 1", "children": [
            {"name": "Ground", "position": [0, -0.5, 30], "components": [{"type": "BoxCollider", "size": [200, 1, 300]}]},
            {"name": "MovePos1", "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [3, 2, 3]}],
             "children": [{"prefab": "Prefab/Trap/Bridge", "position": [0, 0, -5]}]},
            {"name": "MovePos2", "position": [0, 0, 140],
             "components": [{"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [3, 2, 3]}]},
            {"name": "FxLevelUp"})";
        for (int i = 0; i < kEnemies; ++i) {
            const Vector3 p = EnemyAt(i);
            env += R"(, {"prefab": "Prefab/Enemy/Enemy", "name": "Enemy)" + std::to_string(i) +
                   R"(", "position": [)" + std::to_string(p.x) + ", 0, " + std::to_string(p.z) + "]}";
        }
        env += "]}";
        std::ofstream(root / "Prefab/Enviroment/Enviroment 1.json") << env;
        fs::create_directories(root / "Scenes");
        fs::create_directories(root / "save");
        std::ofstream(root / "Scenes/Level1.json") << R"({"kind": "scene", "roots": []})";
    }
    ~BenchAssets() { fs::remove_all(root); }
    fs::path root;
};

struct EngineLevel {
    std::unique_ptr<engine::Engine> eng;
    int liveBullets = 0;
    int balloons = 0;
};

engine::Collision Touching(engine::Collider* own, engine::Collider* other) {
    engine::Collision c;
    c.collider = other;
    c.rigidbody = other->attachedRigidbody();
    c.gameObject = c.rigidbody ? c.rigidbody->gameObject() : other->gameObject();
    c.transform = c.gameObject->transform();
    engine::ContactPoint contact;
    contact.point = other->transform()->position();
    contact.thisCollider = own;
    contact.otherCollider = other;
    c.contacts.push_back(contact);
    return c;
}

std::unique_ptr<engine::Engine> BuildEngine(const BenchAssets& assets) {
    game::SingletonRegistry::ResetAllForTests();
    engine::EngineOptions o;
    o.headless = true;
    o.inMemoryStore = true;
    o.logLevel = "error";
    o.assetRoot = assets.root;
    o.saveDir = assets.root / "save"; // the analytics journal's folder
    auto eng = std::make_unique<engine::Engine>(o);
    game::RegisterGameComponents();
    game::GameFlow::Wire();
    engine::SceneManager::LoadScene("Level1");
    game::LevelMgr::Instance().SetLevel(1);
    game::InstantiateMgr::Instance().InitMsg();
    game::GroundMgr::Instance().Init();
    game::PlayerMgr::Instance().InitMsg();
    game::EnemyMgr::Instance().Init();
    game::BulltMgr::Instance().Init();
    game::TrapMgr::Instance().Init();
    GameObject* host = GameObject::Create("Launch");
    host->AddComponent<game::CoDelegator>();
    host->AddComponent<Ticker>();
    engine::SceneManager::DontDestroyOnLoad(host);
    game::Send::SendMsg(game::SendType::OnGameStart);
    return eng;
}

/// The battle's state before the timed frames: every enemy announced (its parts free),
/// half of them held by a balloon, the others running; 20 bullets in flight.
void SetUpFight() {
    auto& bullets = game::BulltMgr::Instance();
    for (int i = 0; i < kEnemies; ++i) {
        GameObject* enemy = GameObject::Find("Enemy" + std::to_string(i));
        game::Send::SendMsg(game::SendType::FindEnemy, {enemy});
        if (i < kHeld) {
            GameObject* b = game::InstantiateMgr::Instance().GetFromObjectPool("Bullt");
            game::Send::SendMsg(game::SendType::OnBulltEnable, {b});
            engine::Collider* head = enemy->transform()->Find("Head")->GetComponent<engine::Collider>();
            b->GetComponent<game::ColliderProxy>()->OnCollisionEnter(
                Touching(b->GetComponent<engine::Collider>(), head));
        } else {
            game::Send::SendMsg(game::SendType::FindPlayer, {enemy});
        }
    }
    for (int i = 0; i < kBullets; ++i) {
        bullets.point = SkyPoint(i);
        GameObject* b = game::InstantiateMgr::Instance().GetFromObjectPool("Bullt");
        game::Send::SendMsg(game::SendType::OnBulltEnable, {b});
    }
}

void Count(EngineLevel& level) {
    level.liveBullets = 0;
    level.balloons = 0;
    engine::Runtime::Current().objects.ForEachObject([&](GameObject* g) {
        if (!g->activeInHierarchy()) return;
        level.liveBullets += g->name == "Bullt(Clone)";
        level.balloons += g->name == "Balloon3(Clone)";
    });
}

using Clock = std::chrono::steady_clock;

double RunEngine(const BenchAssets& assets, EngineLevel* out) {
    EngineLevel level;
    level.eng = BuildEngine(assets);
    level.eng->StepFrames(3); // bodies built, blockers registered
    SetUpFight();
    level.eng->StepFrame();
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i)
        level.eng->StepFrame(kDt);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    Count(level);
    if (game::PlayerMgr::Instance().isGameOver) level.liveBullets = -1; // the level must not end
    if (out) {
        out->liveBullets = level.liveBullets;
        out->balloons = level.balloons;
    }
    level.eng.reset();
    game::SingletonRegistry::ResetAllForTests();
    return seconds;
}

// ---- the same bodies in Bullet alone ------------------------------------------------

struct BulletLevel : bench::BulletBaseline {
    static constexpr int kSolid = 1, kBalloon = 2;

    // A body with the engine's settings: angular drag 0.05, friction 0.6, continuous
    // collision for fast movers, its flags and activation.
    btRigidBody* Body(std::unique_ptr<btCollisionShape> shape, const Vector3& p, float mass, float inscribed,
                      int group = kSolid, int mask = kSolid) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        body->setDamping(0, 1 - std::exp(-0.05f));
        body->setFriction(std::sqrt(0.6f));
        body->setCcdMotionThreshold(inscribed * 0.5f);
        body->setCcdSweptSphereRadius(inscribed * 0.8f);
        return AddDynamic(std::move(body), std::move(shape), group, mask);
    }
    void Static(std::unique_ptr<btCollisionShape> shape, const Vector3& p) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        o->setFriction(std::sqrt(0.6f));
        world.addCollisionObject(o.get(), kSolid, kSolid);
        shapes.push_back(std::move(shape));
        objects.push_back(std::move(o));
    }
    // A part joined to the root by a cone-twist joint at `anchor` (world), the character
    // joint's limits: swing 40 and 40, twist 70.
    btRigidBody* Part(btRigidBody* root, std::unique_ptr<btCollisionShape> shape, const Vector3& p,
                      float inscribed, const Vector3& anchor) {
        btRigidBody* part = Body(std::move(shape), p, 1, inscribed);
        const btTransform at(btQuaternion::getIdentity(), btVector3(anchor.x, anchor.y, anchor.z));
        auto cone = std::make_unique<btConeTwistConstraint>(
            *part, *root, part->getWorldTransform().inverse() * at, root->getWorldTransform().inverse() * at);
        cone->setLimit(glm::radians(40.0f), glm::radians(40.0f), glm::radians(70.0f));
        AddJoint(std::move(cone));
        return part;
    }
    void Ragdoll(const Vector3& at, bool held) {
        btRigidBody* root =
            Body(std::make_unique<btCapsuleShape>(0.25f, 1.0f), at + Vector3(0, 0.75f, 0), 5, 0.25f);
        root->setAngularFactor(btVector3(0, 0, 0));
        auto limb = [](float r, float h) { return std::make_unique<btCapsuleShape>(r, h - 2 * r); };
        btRigidBody* head = Part(root, std::make_unique<btSphereShape>(0.2f), at + Vector3(0, 1.75f, 0), 0.2f,
                                 at + Vector3(0, 1.55f, 0));
        Part(root, limb(0.08f, 0.6f), at + Vector3(-0.45f, 1.15f, 0), 0.08f, at + Vector3(-0.45f, 1.45f, 0));
        Part(root, limb(0.08f, 0.6f), at + Vector3(0.45f, 1.15f, 0), 0.08f, at + Vector3(0.45f, 1.45f, 0));
        auto leg = [] { return std::make_unique<btCapsuleShapeZ>(0.1f, 0.4f); };
        Part(root, leg(), at + Vector3(-0.15f, 0.35f, 0.45f), 0.1f, at + Vector3(-0.15f, 0.35f, 0.1f));
        Part(root, leg(), at + Vector3(0.15f, 0.35f, 0.45f), 0.1f, at + Vector3(0.15f, 0.35f, 0.1f));
        if (held) {
            head->setLinearVelocity(btVector3(0, 0.8f, 0));
            btRigidBody* balloon = Body(std::make_unique<btSphereShape>(0.25f), at + Vector3(0, 1.75f, 0),
                                        0.05f, 0.25f, kBalloon, kBalloon);
            balloon->setGravity(btVector3(0, 0, 0));
        } else {
            root->setLinearVelocity(btVector3(0, 0, -0.8f));
        }
    }

    BulletLevel() {
        Static(std::make_unique<btBoxShape>(btVector3(100, 0.5f, 150)), {0, -0.5f, 30});
        Static(std::make_unique<btBoxShape>(btVector3(1, 0.1f, 1.5f)), {0, 0.1f, -5}); // the bridge deck
        for (int i = 0; i < kEnemies; ++i)
            Ragdoll(EnemyAt(i), i < kHeld);
        const Vector3 muzzle(0.3f, 1.2f, 1.4f);
        for (int i = 0; i < kBullets; ++i) {
            btRigidBody* b = Body(std::make_unique<btSphereShape>(0.08f), muzzle, 0.05f, 0.08f);
            b->setGravity(btVector3(0, 0, 0));
            const Vector3 v = glm::normalize(SkyPoint(i) - muzzle) * 20.0f;
            b->setLinearVelocity(btVector3(v.x, v.y, v.z));
        }
    }
};

double RunBullet() {
    auto level = std::make_unique<BulletLevel>();
    level->world.stepSimulation(kDt, 0, kDt);
    auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i)
        level->world.stepSimulation(kDt, 0, kDt);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- benchmarks ---------------------------------------------------------------------

void BattleFrames(benchmark::State& state) {
    BenchAssets assets;
    for (auto _ : state)
        state.SetIterationTime(RunEngine(assets, nullptr));
}

void BulletAlone(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(RunBullet());
}

void BattleOverhead(benchmark::State& state) {
    BenchAssets assets;
    double engineTotal = 0, bulletTotal = 0;
    EngineLevel last;
    for (auto _ : state) {
        const double b = RunBullet();
        const double e = RunEngine(assets, &last);
        bulletTotal += b;
        engineTotal += e;
        state.SetIterationTime(e + b);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineTotal * 1000 / n;
    state.counters["bullet_ms"] = bulletTotal * 1000 / n;
    state.counters["ratio"] = engineTotal / bulletTotal;
    state.counters["frame_us"] = engineTotal * 1e6 / (n * kFrames);
    state.counters["live_bullets"] = last.liveBullets;
    state.counters["balloons"] = last.balloons;
}

} // namespace

BENCHMARK(BulletAlone)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleOverhead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
