// Instantiate of a 50-node prefab against building the same tree by hand, in one run.
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>
#include <filesystem>

using namespace engine;

namespace {

// A small component with one field, put on each of the tree's nodes so that building or cloning
// the tree has to create components and set a value as well as objects and transforms.
class Spin : public Behaviour {
    ENGINE_COMPONENT(Spin)
public:
    float speed = 1;
};

// One root, 7 branches and 7 x 6 leaves: 1 + 7 + 42 = 50. The loops in BuildByHand hold their own
// bounds, so a change there must be matched here or the "nodes" counter reports the wrong size.
constexpr int kNodes = 50;

// 50 nodes: a root with 7 branches of 7 children each, every node with a Spin.
GameObject* BuildByHand(int scene) {
    ObjectStore& store = Runtime::Current().objects;
    GameObject* root = store.NewGameObject("Root", scene);
    root->AddComponent<Spin>();
    for (int b = 0; b < 7; ++b) {
        GameObject* branch = store.NewGameObject("Branch" + std::to_string(b), scene);
        branch->transform()->SetParent(root->transform(), false);
        branch->transform()->SetLocalPosition({float(b), 0, 0});
        branch->AddComponent<Spin>();
        for (int l = 0; l < 6; ++l) {
            GameObject* leaf = store.NewGameObject("Leaf" + std::to_string(l), scene);
            leaf->transform()->SetParent(branch->transform(), false);
            leaf->transform()->SetLocalPosition({0, float(l), 0});
            // Leaf speeds run from 0 to 5 within a branch, while the root and the branches keep
            // the default 1.
            leaf->AddComponent<Spin>()->speed = float(l);
        }
    }
    return root;
}

// Both benchmarks make a World first, because BuildByHand reaches the object store through
// Runtime::Current().
struct World {
    World() {
        EngineOptions o;
        o.headless = true;
        o.inMemoryStore = true;
        o.logLevel = "off";
        o.assetRoot = std::filesystem::temp_directory_path();
        engine = std::make_unique<Engine>(o);
    }
    std::unique_ptr<Engine> engine;
};

void BM_BuildTreeByHand(benchmark::State& state) {
    World w;
    int scene = Runtime::Current().scenes.ActiveHandle();
    for (auto _ : state) {
        GameObject* root = BuildByHand(scene);
        benchmark::DoNotOptimize(root);
        // Destroyed inside the timed loop, so trees do not pile up between iterations. The clone
        // benchmark pays for the same teardown, which keeps the two times comparable.
        Object::DestroyImmediate(root);
    }
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_BuildTreeByHand);

void BM_Instantiate50NodePrefab(benchmark::State& state) {
    World w;
    GameObject* tpl = BuildByHand(0); // template space: never runs
    for (auto _ : state) {
        // The template is built once, before the loop, so an iteration holds just the copy and its
        // destruction.
        GameObject* clone = Object::Instantiate(tpl);
        benchmark::DoNotOptimize(clone);
        Object::DestroyImmediate(clone);
    }
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_Instantiate50NodePrefab);

} // namespace
