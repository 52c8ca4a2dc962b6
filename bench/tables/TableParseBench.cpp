// Parsing a 10 MB generated shop table against cutting the same text into lines
// and cells with nothing else (the floor any parser pays), in the same run.
// Compare the bytes_per_second of TableParse with those of PlainSplit.
#include "engine/log/Log.h"
#include "game/tables/D2TableMgr.h"
#include "game/tables/RefShop.h"

#include <benchmark/benchmark.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

const std::string& TenMegabyteTable() {
    static const std::string text = [] {
        engine::Log::SetLevel(engine::LogLevel::Off);
        std::string t = "生成的商店表\nItemId\tUnLockType\tParam\tDesc\n";
        const char* kinds[] = {"None", "Gold", "Task"};
        for (int i = 0; t.size() < 10u * 1024 * 1024; ++i)
            t += std::to_string(i) + "\t" + kinds[i % 3] + "\t" + std::to_string(i * 37 % 5000) +
                 "\t金币达到{0}即可解锁 " + std::to_string(i) + "\n";
        return t;
    }();
    return text;
}

void TableParse(benchmark::State& state) {
    const std::string& text = TenMegabyteTable();
    for (auto _ : state) {
        game::TextTable table = game::D2TableMgr::LoadTableByText("shop", text, 2, 3);
        benchmark::DoNotOptimize(table.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Lines at every LF, cells at every tab, each cell copied into a string: no
// trimming, numbering, field names, keys or checks.
void PlainSplit(benchmark::State& state) {
    const std::string& text = TenMegabyteTable();
    for (auto _ : state) {
        std::vector<std::vector<std::string>> rows;
        std::string_view rest = text;
        while (!rest.empty()) {
            const size_t lf = rest.find('\n');
            std::string_view line = rest.substr(0, lf);
            rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
            auto& cells = rows.emplace_back();
            for (size_t tab; (tab = line.find('\t')) != std::string_view::npos; line.remove_prefix(tab + 1))
                cells.emplace_back(line.substr(0, tab));
            cells.emplace_back(line);
        }
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Parsing and then converting every row into a shop record (the registry's whole load).
void TableParseAndLoad(benchmark::State& state) {
    const std::string& text = TenMegabyteTable();
    for (auto _ : state) {
        game::RefMap<int32_t, game::RefShop> map;
        game::D2TableMgr::LoadByTable(map, game::D2TableMgr::LoadTableByText("shop", text, 2, 3));
        benchmark::DoNotOptimize(map.Count());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(PlainSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(TableParse)->Unit(benchmark::kMillisecond);
BENCHMARK(TableParseAndLoad)->Unit(benchmark::kMillisecond);
