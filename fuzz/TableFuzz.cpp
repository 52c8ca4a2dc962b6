// Fuzz entry over the table text parser and the conversion of rows into records:
// any bytes must give a smaller table and error lines, never a crash, a hang or a
// broken table. Built with libFuzzer by scripts/fuzz-tables, and with a replay main
// for the regression run over fuzz/corpus/tables.
#include "engine/log/Log.h"
#include "game/tables/D2TableMgr.h"
#include "game/tables/RefShop.h"
#include "game/tables/RefSign.h"
#include "game/tables/RefTask.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace game;

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "table invariant broken: %s\n", what);
    std::abort();
}

// A record that reads one field with every getter kind.
class RefFuzz : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefFuzz";
    std::string_view GetTypeName() const override { return TYPE_NAME; }
    std::string GetFirstKeyName() const override { return "A"; }
    void LoadByLine(const TextRow& _value, int _line) override {
        RefBase::LoadByLine(_value, _line);
        GetInt("A");
        GetFloat("B");
        GetBool("C");
        const std::string d = GetString("D");
        GetList<int32_t>("E");
        GetList<float>("B");
        GetList<bool>("C");
        GetList<int64_t>("D");
        GetList<UnLockType>("F");
        GetList<std::string>("E");
        GetList<int32_t>(d, ',');
        ParseValue<RewardType>(d);
        GetEnum<TaskType>("F");
    }
};

void CheckTable(const TextTable& table, size_t lineCount) {
    Require(table.Count() <= lineCount, "more rows than lines");
    for (const auto& entry : table) {
        Require(entry.row.Cells().size() == entry.row.Fields().Count(), "row without a cell per field");
        for (const std::string& cell : entry.row.Cells()) {
            Require(TableText::Trim(cell) == cell, "untrimmed cell");
            Require(TableText::IsValidUtf8(cell), "ill-formed UTF-8 in a cell");
        }
        Require(table.Find(entry.key) == &entry.row, "row not found under its key");
    }
}

template <class K, class R>
void Convert(const TextTable& table) {
    RefMap<K, R> map;
    Require(D2TableMgr::LoadByTable(map, table), "LoadByTable reported failure");
    Require(RefBase::lineValue == nullptr, "a row stayed current");
    Require(map.Count() <= table.Count(), "more records than rows");
    for (const auto& [key, record] : map) Require(record != nullptr && map.Find(key) == record, "lost record");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t lineCount = 1;
    for (char c : text) lineCount += c == '\n';

    const TextTable table = D2TableMgr::LoadTableByText("fuzz", text, 2, 3);
    CheckTable(table, lineCount);
    Convert<int32_t, RefShop>(table);
    Convert<int32_t, RefSign>(table);
    Convert<int32_t, RefTask>(table);
    Convert<int32_t, RefFuzz>(table);
    Convert<std::string, RefFuzz>(table);
    Convert<UnLockType, RefFuzz>(table);

    // Other field and content lines, including ones the registry never uses.
    for (auto [fieldLine, contentLine] : {std::pair{1, 1}, {3, 2}, {0, -1}, {1, 2}})
        CheckTable(D2TableMgr::LoadTableByText("fuzz", text, fieldLine, contentLine), lineCount);
    return 0;
}
