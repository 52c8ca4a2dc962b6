// The message bus against plain calls: SendMsg to 4 listeners with a one-element
// payload, and the same 4 listener functions called directly with the same payload,
// in the same run. Compare the time per iteration of BusSend with DirectCalls.
#include "game/core/ISingleton.h"
#include "game/core/Send.h"

#include <benchmark/benchmark.h>

namespace {

struct Receiver {
    int64_t sum = 0;
    // Not inlined, so the direct calls pay a real call as the bus does.
    [[gnu::noinline]] void OnGold(const game::MsgPayload& p) { sum += p.Get<int32_t>(0); }
};

Receiver receivers[4];

void BusSend(benchmark::State& state) {
    game::SingletonRegistry::ResetAllForTests();
    for (auto& r : receivers)
        game::Send::RegisterMsg(game::SendType::GoldChange,
                                game::BroadcastCallBack::Of<&Receiver::OnGold>(&r));
    int32_t gold = 0;
    for (auto _ : state) {
        game::Send::SendMsg(game::SendType::GoldChange, {++gold});
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(receivers[0].sum);
    game::SingletonRegistry::ResetAllForTests();
}

void DirectCalls(benchmark::State& state) {
    int32_t gold = 0;
    for (auto _ : state) {
        const game::MsgValue values[] = {++gold};
        const game::MsgPayload payload{std::span<const game::MsgValue>(values)};
        for (auto& r : receivers)
            r.OnGold(payload);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(receivers[0].sum);
}

} // namespace

BENCHMARK(DirectCalls);
BENCHMARK(BusSend);
