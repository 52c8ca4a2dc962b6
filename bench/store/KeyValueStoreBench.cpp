// What a committed write costs: SetInt on the file store (WAL, synchronous=FULL: one fsync per
// write) and on the in-memory store, against a plain std::unordered_map write as the baseline.
// Real time, not CPU time: the file store spends most of a write waiting for the disk.
#include "engine/store/KeyValueStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

// Keys the game stores, so the table holds a realistic handful of rows.
const std::string KEYS[] = {"level", "LogLevel", "Gold", "Grade",
                            "BestScore", "UseItemID", "OpenMusic", "OpenVirate"};
constexpr int KEY_COUNT = sizeof(KEYS) / sizeof(KEYS[0]);

void BM_UnorderedMapSetInt(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    int i = 0;
    for (auto _ : state) {
        map[KEYS[i % KEY_COUNT]] = i;
        benchmark::DoNotOptimize(map);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnorderedMapSetInt)->UseRealTime();

void BM_InMemoryStoreSetInt(benchmark::State& state) {
    auto store = engine::KeyValueStore::OpenInMemory();
    int i = 0;
    for (auto _ : state) {
        store->SetInt(KEYS[i % KEY_COUNT], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InMemoryStoreSetInt)->UseRealTime();

void BM_FileStoreSetInt(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("liftshot-bench-store-" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::string error;
    auto store = engine::KeyValueStore::Open(dir, &error);
    if (!store) {
        state.SkipWithError(error.c_str());
        return;
    }
    int i = 0;
    for (auto _ : state) {
        store->SetInt(KEYS[i % KEY_COUNT], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    store.reset();
    fs::remove_all(dir);
}
BENCHMARK(BM_FileStoreSetInt)->UseRealTime();

} // namespace
