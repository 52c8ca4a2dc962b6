// A battle level headless against Bullet alone. The level: 30 enemy ragdolls of 6 bodies
// joined by 5 joints each (15 held by balloons, 15 sent running at the player), 20 live
// bullets and 15 balloons, stepped 1,800 frames (30 s) through the engine with the battle
// managers ticking (BattleFrames).
//
// Bullet alone (BattleBulletAlone) is the same world without the engine and the game: a
// copy of the engine's own Bullet world as the timed frames start (bench/support/WorldCopy.h:
// every solid object and joint, with its shape, pose, velocities, mass, factors, damping,
// gravity, flags, sleep state and collision filter), stepped as many times with the
// engine's step, and before each step given what the engine and the game changed in the
// engine's world before the same step (bench/support/StepRecording.h: balloons put on the
// heads that carry them, velocities set, bodies woken), recorded from one untimed run of
// the level. Both sides make Bullet do the same work, so the ratio is what the engine and
// the game add: the battle managers and the frame's updates, the physics world's sync,
// write-back and contact events, its dispatcher's choice of pairs and its trigger tests
// (the copy leaves the triggers out: telling what is in them is the engine's work).
//
// The copy does not stay bit-identical to the engine's run: it starts without the contacts
// Bullet had cached, and ragdolls amplify the difference. The counters show each side's
// contacts, contact manifolds and awake bodies per step (engine_*, bullet_*; the engine's
// include its trigger pairs) and how far apart the bodies ended (drift_m).
// BattleOverhead times both in each iteration and reports their ratio (game and engine
// over Bullet) and the engine's mean frame time.
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "bench/support/StepRecording.h"
#include "bench/support/WorldCensus.h"
#include "bench/support/WorldCopy.h"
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

#include <algorithm>
#include <chrono>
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
    game::Send::SendMsg<game::SendType::OnGameStart>();
    return eng;
}

/// The battle's state before the timed frames: every enemy announced (its parts free),
/// half of them held by a balloon, the others running; 20 bullets in flight.
void SetUpFight() {
    auto& bullets = game::BulltMgr::Instance();
    for (int i = 0; i < kEnemies; ++i) {
        GameObject* enemy = GameObject::Find("Enemy" + std::to_string(i));
        game::Send::SendMsg<game::SendType::FindEnemy>({enemy});
        if (i < kHeld) {
            GameObject* b = game::InstantiateMgr::Instance().GetFromObjectPool("Bullt");
            game::Send::SendMsg<game::SendType::OnBulltEnable>({b});
            engine::Collider* head = enemy->transform()->Find("Head")->GetComponent<engine::Collider>();
            b->GetComponent<game::ColliderProxy>()->OnCollisionEnter(
                Touching(b->GetComponent<engine::Collider>(), head));
        } else {
            game::Send::SendMsg<game::SendType::FindPlayer>({enemy});
        }
    }
    for (int i = 0; i < kBullets; ++i) {
        bullets.point = SkyPoint(i);
        GameObject* b = game::InstantiateMgr::Instance().GetFromObjectPool("Bullt");
        game::Send::SendMsg<game::SendType::OnBulltEnable>({b});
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

/// The level at the start of the timed frames.
EngineLevel StartFight(const BenchAssets& assets) {
    EngineLevel level;
    level.eng = BuildEngine(assets);
    level.eng->StepFrames(3); // bodies built, blockers registered
    SetUpFight();
    level.eng->StepFrame();
    return level;
}

void EndFight(EngineLevel& level, EngineLevel* out) {
    Count(level);
    if (game::PlayerMgr::Instance().isGameOver) level.liveBullets = -1; // the level must not end
    if (out) {
        out->liveBullets = level.liveBullets;
        out->balloons = level.balloons;
    }
    level.eng.reset();
    game::SingletonRegistry::ResetAllForTests();
}

// The timed frames, a function of their own so that a profile can pick them out.
[[gnu::noinline]] void EngineFrames(EngineLevel& level) {
    for (int i = 0; i < kFrames; ++i)
        level.eng->StepFrame(kDt);
}

double RunEngine(const BenchAssets& assets, EngineLevel* out) {
    EngineLevel level = StartFight(assets);
    auto start = Clock::now();
    EngineFrames(level);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    EndFight(level, out);
    return seconds;
}

// ---- the same world in Bullet alone -------------------------------------------------

btDiscreteDynamicsWorld& EngineWorld() {
    return engine::PhysicsWorld::Current().Impl().world;
}

/// The engine's Bullet world as the timed frames start, and what the engine and the game
/// changed in it before each timed step, taken from one untimed run of the level.
struct Recording {
    std::unique_ptr<bench::WorldCopy> start;
    bench::StepRecording steps;
    bench::WorldCensus census; // the engine's world after each step
};

std::unique_ptr<Recording> Record(const BenchAssets& assets) {
    auto r = std::make_unique<Recording>();
    EngineLevel level = StartFight(assets);
    r->start = std::make_unique<bench::WorldCopy>(EngineWorld());
    r->steps.Start(EngineWorld(), *r->start);
    for (int i = 0; i < kFrames; ++i) {
        level.eng->StepFrame(kDt);
        r->census.Take(EngineWorld());
    }
    r->steps.Stop();
    EndFight(level, nullptr);
    return r;
}

/// Why the recording cannot stand for the engine's run, or empty.
std::string Unfaithful(const Recording& r) {
    if (!r.start->error().empty()) return r.start->error();
    if (!r.steps.error().empty()) return r.steps.error();
    if (r.steps.steps() != static_cast<size_t>(kFrames)) return "the engine did not step once a frame";
    return {};
}

/// The recording both Bullet-alone benchmarks replay, or null with the benchmark skipped and
/// the reason shown when it cannot stand for the engine's run.
std::unique_ptr<Recording> FaithfulRecording(const BenchAssets& assets, benchmark::State& state) {
    auto recording = Record(assets);
    if (const std::string why = Unfaithful(*recording); !why.empty()) {
        state.SkipWithError(why.c_str());
        return nullptr;
    }
    return recording;
}

/// A fresh copy of the start, stepped as the engine's world was: before each step it gets
/// what the engine and the game changed before the same step.
[[gnu::noinline]] void CopyFrames(const Recording& r, bench::WorldCopy& copy, bench::WorldCensus* census) {
    for (int i = 0; i < kFrames; ++i) {
        r.steps.Apply(static_cast<size_t>(i), copy);
        copy.world.stepSimulation(kDt, 0, kDt);
        if (census) census->Take(copy.world);
    }
}

double RunBullet(const Recording& r, bench::WorldCensus* census = nullptr, double* drift = nullptr) {
    bench::WorldCopy copy(r.start->world);
    auto start = Clock::now();
    CopyFrames(r, copy, census);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (drift) {
        *drift = 0;
        const auto& engineEnd = r.steps.lastPositions();
        for (size_t i = 0; i < engineEnd.size(); ++i)
            *drift = std::max(*drift, static_cast<double>(
                                          (copy.objects[i]->getWorldTransform().getOrigin() - engineEnd[i]).length()));
    }
    return seconds;
}

/// The two worlds side by side, from an untimed run of the copy.
void ReportLikeness(benchmark::State& state, const Recording& r) {
    bench::WorldCensus copy;
    double drift = 0;
    RunBullet(r, &copy, &drift);
    state.counters["engine_contacts"] = r.census.PerStep(r.census.contacts);
    state.counters["bullet_contacts"] = copy.PerStep(copy.contacts);
    state.counters["engine_awake"] = r.census.PerStep(r.census.awake);
    state.counters["bullet_awake"] = copy.PerStep(copy.awake);
    state.counters["engine_manifolds"] = r.census.PerStep(r.census.manifolds);
    state.counters["bullet_manifolds"] = copy.PerStep(copy.manifolds);
    state.counters["drift_m"] = drift;
    state.counters["changes_per_step"] = static_cast<double>(r.steps.changes()) / kFrames;
}

// ---- benchmarks ---------------------------------------------------------------------

void BattleFrames(benchmark::State& state) {
    BenchAssets assets;
    for (auto _ : state)
        state.SetIterationTime(RunEngine(assets, nullptr));
}

void BattleBulletAlone(benchmark::State& state) {
    BenchAssets assets;
    const auto recording = FaithfulRecording(assets, state);
    if (!recording) return;
    for (auto _ : state)
        state.SetIterationTime(RunBullet(*recording));
    ReportLikeness(state, *recording);
}

void BattleOverhead(benchmark::State& state) {
    BenchAssets assets;
    const auto recording = FaithfulRecording(assets, state);
    if (!recording) return;
    double engineTotal = 0, bulletTotal = 0;
    EngineLevel last;
    for (auto _ : state) {
        const double b = RunBullet(*recording);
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
    ReportLikeness(state, *recording);
}

} // namespace

BENCHMARK(BattleBulletAlone)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleFrames)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BattleOverhead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
