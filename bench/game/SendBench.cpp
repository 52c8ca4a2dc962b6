// The message bus against plain calls: SendMsg to 4 listeners with a two-field
// payload, and the same 4 listener functions called directly with the same payload,
// in the same run. Compare the time per iteration of BusSend with DirectCalls.
#include "game/core/ISingleton.h"
#include "game/core/Send.h"

#include <benchmark/benchmark.h>

namespace {

struct Receiver {
    int64_t sum = 0;
    // Not inlined, so the direct calls pay a real call as the bus does.
    [[gnu::noinline]] void OnGold(const game::MsgOf<game::SendType::GoldChange>& m) { sum += m.delta; }
};

Receiver receivers[4];

void BusSend(benchmark::State& state) {
    game::SingletonRegistry::ResetAllForTests();
    for (auto& r : receivers)
        game::Send::RegisterMsg(game::Subscribe<game::SendType::GoldChange, &Receiver::OnGold>(&r));
    int32_t gold = 0;
    for (auto _ : state) {
        game::Send::SendMsg<game::SendType::GoldChange>({++gold, gold});
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(receivers[0].sum);
    game::SingletonRegistry::ResetAllForTests();
}

void DirectCalls(benchmark::State& state) {
    int32_t gold = 0;
    for (auto _ : state) {
        const game::MsgOf<game::SendType::GoldChange> msg{++gold, gold};
        for (auto& r : receivers)
            r.OnGold(msg);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(receivers[0].sum);
}

} // namespace

BENCHMARK(DirectCalls);
BENCHMARK(BusSend);
