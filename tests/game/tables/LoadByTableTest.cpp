// Rows into typed records: keys, replacement in place, rejected rows, the row
// numbers in messages, and the count line.
#include "game/tables/D2TableMgr.h"

#include "engine/log/Log.h"
#include "game/tables/RefShop.h"
#include "game/tables/RefSign.h"
#include "game/tables/RefTask.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

const std::string ROW_FAILED = "shop表第{}行解析错误 字段填写错误或是枚举不存在或是存在空行";

// Puts the number in place of the two characters "{}", hence the step of 2: RowFailed(3) begins
// "shop表第3行". The number is the row number the loader counts, which can differ from the line in
// the file.
std::string RowFailed(int n) {
    const size_t at = ROW_FAILED.find("{}");
    return ROW_FAILED.substr(0, at) + std::to_string(n) + ROW_FAILED.substr(at + 2);
}

// Holds copies of the messages, because the capture that gathered them ends with LoadShop.
struct Loaded {
    RefMap<int32_t, RefShop> map;
    std::vector<std::string> errors;
    std::vector<std::string> infos;
};

// The capture starts before the parse, so errors holds the parser's messages first and the
// loader's after them. Loading must return true even when rows are rejected or the text is empty;
// callers see a rejected row in the errors and the count, not in the result.
Loaded LoadShop(const std::string& text) {
    Loaded out;
    LogCapture log;
    EXPECT_TRUE(D2TableMgr::LoadByTable(out.map, D2TableMgr::LoadTableByText("shop", text, 2, 3)));
    out.errors = log.Texts(LogLevel::Error);
    out.infos = log.Texts(LogLevel::Info);
    EXPECT_EQ(RefBase::lineValue, nullptr) << "no row stays current after loading";
    return out;
}

// Gives the keys in the map's own iteration order, unsorted, so that tests can check the order of
// the rows as well as their presence.
std::vector<int32_t> Keys(const RefMap<int32_t, RefShop>& map) {
    std::vector<int32_t> keys;
    for (const auto& [key, record] : map) keys.push_back(key);
    return keys;
}

const std::string HEADER = "free\nItemId\tUnLockType\tParam\tDesc\n";

TEST(LoadByTable, ReadsEveryFieldInTextOrder) {
    Loaded s = LoadShop(HEADER + "3\tTask\t2\t签到{0}天\n1\tgold\t500\t金币{0}\n2\tnone\t\tfree\n");
    EXPECT_TRUE(s.errors.empty());
    EXPECT_EQ(s.infos, std::vector<std::string>{"LoadTable:<shop> end !!! cnt:3"});
    // The records stay in text order: 3, 1, 2 and not 1, 2, 3.
    EXPECT_EQ(Keys(s.map), (std::vector<int32_t>{3, 1, 2}));
    auto gold = s.map.Find(1);
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->ItemId, 1);
    EXPECT_EQ(gold->UnLockType, UnLockType::Gold);
    EXPECT_EQ(gold->Param, 500);
    EXPECT_EQ(gold->Desc, "金币{0}");
    // The gold row is the second one, and rows are numbered from 3.
    EXPECT_EQ(gold->line, 4);
    // An empty cell in a number column reads as 0 without an error, as the empty error list above
    // shows.
    EXPECT_EQ(s.map.Find(2)->Param, 0);
}

TEST(LoadByTable, LaterRowWithSameIntegerKeyReplacesInPlace) {
    // " 7" and "7" are different key texts, so the parser keeps both rows; as
    // integers they are one key, and the later record takes the earlier one's place.
    Loaded s = LoadShop(HEADER + "1\tnone\t0\ta\n 7\tnone\t0\tfirst\n2\tnone\t0\tb\n7\tgold\t9\tsecond\n");
    EXPECT_TRUE(s.errors.empty());
    EXPECT_EQ(Keys(s.map), (std::vector<int32_t>{1, 7, 2}));
    EXPECT_EQ(s.map.Find(7)->Desc, "second");
    // The record now carries the later row's number: the four rows are 3 to 6, and the second 7 is
    // the last of them.
    EXPECT_EQ(s.map.Find(7)->line, 6);
    // The count is of records held, not of rows read: four rows leave three records.
    EXPECT_EQ(s.infos, std::vector<std::string>{"LoadTable:<shop> end !!! cnt:3"});
}

// The row is kept, not rejected, so a table with several such keys would have them replace one
// another under 0.
TEST(LoadByTable, KeyThatIsNoNumberLoadsUnderZero) {
    Loaded s = LoadShop(HEADER + "abc\tnone\t0\tx\n");
    EXPECT_EQ(Keys(s.map), std::vector<int32_t>{0});
    EXPECT_EQ(s.map.Find(0)->ItemId, 0);
}

TEST(LoadByTable, BadCellsGiveDefaultsAndLaterRowsStillLoad) {
    Loaded s = LoadShop(HEADER + "1\tDiamond\t5\ta\n2\tgold\tabc\tb\n3\ttask\t1\tc\n");
    EXPECT_EQ(Keys(s.map), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(s.map.Find(1)->UnLockType, UnLockType::None);
    EXPECT_EQ(s.map.Find(2)->Param, 0);
    EXPECT_EQ(s.map.Find(3)->UnLockType, UnLockType::Task);
    // One line for two bad cells: an unknown enumeration name is reported, while "abc" in a number
    // column turns into 0 silently.
    EXPECT_EQ(s.errors,
              std::vector<std::string>{"字段名UnLockType:填写错误 UnLockType枚举不存在Diamond这个值, 将返回一个默认值"});
}

TEST(LoadByTable, RowNumberCountsRowsOfTheTextTableFromThree) {
    // Line 3 is rejected by the parser, so the rows on lines 4 and 5 are numbered 3 and 4.
    Loaded s = LoadShop("free\nItemId\tUnLockType\tDesc\n9\n1\tgold\ta\n2\tnone\tb\n");
    // The column Param is absent from the header, so each of the two rows reports it. The message
    // ends after the colon because there is no cell text to quote.
    EXPECT_EQ(s.errors, (std::vector<std::string>{"这是一个空行,表:shop , 行:3",
                                                  "表\"RefShop\"：第3行第Param列数据填写错误: ",
                                                  "表\"RefShop\"：第4行第Param列数据填写错误: "}));
    // A missing number column costs an error line but not the record; compare the missing
    // enumeration column in the next test.
    EXPECT_EQ(s.map.Count(), 2u);
}

TEST(LoadByTable, MissingEnumerationColumnRejectsEveryRow) {
    Loaded s = LoadShop("free\nItemId\tParam\tDesc\n1\t5\ta\n2\t6\tb\n");
    EXPECT_TRUE(s.map.Empty());
    // Each row gives three lines in this order: the getter's field error, the text of the
    // exception it throws, and the loader's line for the failed row. The loader then goes on, so
    // row 4 repeats the pattern.
    EXPECT_EQ(s.errors, (std::vector<std::string>{
                            "表\"RefShop\"：第3行第UnLockType列数据填写错误: ", "RefShop has no column UnLockType",
                            RowFailed(3), "表\"RefShop\"：第4行第UnLockType列数据填写错误: ",
                            "RefShop has no column UnLockType", RowFailed(4)}));
    EXPECT_EQ(s.infos, std::vector<std::string>{"LoadTable:<shop> end !!! cnt:0"});
}

TEST(LoadByTable, EmptyTextTableCountsWhatTheTableAlreadyHeld) {
    Loaded fresh = LoadShop("");
    EXPECT_EQ(fresh.infos, std::vector<std::string>{"LoadTable:<shop> end !!! cnt:0"});

    RefMap<int32_t, RefShop> map;
    LogCapture log;
    D2TableMgr::LoadByTable(map, D2TableMgr::LoadTableByText("shop", HEADER + "1\tnone\t0\ta\n", 2, 3));
    // Loading does not clear the map first: key 2 is added and key 1 is replaced, so the count
    // goes from 1 to 2.
    D2TableMgr::LoadByTable(map, D2TableMgr::LoadTableByText("shop", HEADER + "2\tnone\t0\tb\n1\tgold\t0\tc\n", 2, 3));
    // A table without rows changes nothing but still writes the count line. The name "shop" in it
    // comes from the record type, as this table was given none.
    D2TableMgr::LoadByTable(map, TextTable());
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"LoadTable:<shop> end !!! cnt:1", "LoadTable:<shop> end !!! cnt:2",
                                        "LoadTable:<shop> end !!! cnt:2"}));
    EXPECT_EQ(map.Find(1)->Desc, "c");
}

TEST(LoadByTable, TableNamesComeFromTheRecordTypes) {
    RefMap<int32_t, RefSign> signs;
    RefMap<int32_t, RefTask> tasks;
    LogCapture log;
    D2TableMgr::LoadByTable(signs, D2TableMgr::LoadTableByText("sign", "f\nDay\tRewardType\tRewardNum\n1\titem\t3\n", 2, 3));
    D2TableMgr::LoadByTable(tasks, D2TableMgr::LoadTableByText("task", "f\nTaskId\tTaskType\tCondition\n5\tbestscore\t500\n", 2, 3));
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"LoadTable:<sign> end !!! cnt:1", "LoadTable:<task> end !!! cnt:1"}));
    // The cell holds "item" in lower case; enumeration names match in any case.
    EXPECT_EQ(signs.Find(1)->RewardType, RewardType::Item);
    EXPECT_EQ(signs.Find(1)->RewardNum, 3);
    EXPECT_EQ(tasks.Find(5)->TaskType, TaskType::BestScore);
    EXPECT_EQ(tasks.Find(5)->Condition, 500);
    EXPECT_EQ(D2TableMgr::TableNameOf("RefShop"), "shop");
}

// Records keyed by text or by an enumeration: a row whose key cannot be made fails.
class RefNamed : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefNamed";
    std::string_view GetTypeName() const override { return TYPE_NAME; }
    // Names the column whose cell becomes the map key, converted to the map's key type: text in
    // one test below, UnLockType in the other.
    std::string GetFirstKeyName() const override { return "Key"; }
    void LoadByLine(const TextRow& _value, int _line) override {
        // The base call must come first: it makes this row the current one, and GetInt reads from
        // the current row. Without it the value would be looked up in no row or a wrong one.
        RefBase::LoadByLine(_value, _line);
        value = GetInt("Value");
    }
    int32_t value = 0;
};

TEST(LoadByTable, TextAndEnumerationKeys) {
    const TextTable keyed = D2TableMgr::LoadTableByText("named", "f\nKey\tValue\ngold\t1\n Task \t2\nx\t3\n", 2, 3);
    LogCapture log;
    RefMap<std::string, RefNamed> byText;
    D2TableMgr::LoadByTable(byText, keyed);
    EXPECT_EQ(byText.Count(), 3u);
    ASSERT_NE(byText.Find("Task"), nullptr) << "the key is the row's trimmed cell";
    EXPECT_EQ(byText.Find("Task")->value, 2);

    RefMap<UnLockType, RefNamed> byEnum;
    // The same parsed table is loaded a second time, now with keys converted to UnLockType. "gold"
    // and " Task " convert, while "x" matches no value, so its row, number 5, is dropped and two
    // records remain.
    D2TableMgr::LoadByTable(byEnum, keyed);
    EXPECT_EQ(byEnum.Count(), 2u);
    EXPECT_EQ(byEnum.Find(UnLockType::Task)->value, 2);
    // These two lines come from the second load; the capture covers both, so the load by text gave
    // no error.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"UnLockType has no value x",
                                        "named表第5行解析错误 字段填写错误或是枚举不存在或是存在空行"}));

    const TextTable keyless = D2TableMgr::LoadTableByText("named", "f\nOther\tValue\na\t1\n", 2, 3);
    RefMap<std::string, RefNamed> none;
    // Drops the two errors above, so that index 0 below is the first message of this load.
    log.Clear();
    D2TableMgr::LoadByTable(none, keyless);
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(log.Texts(LogLevel::Error)[0], "the row has no key field");
}

TEST(RecordGetRef, FindsOrLogsTheMissingKey) {
    // The cache maps are static and shared by the tests of the process, so leftovers are removed
    // before keys are looked up.
    RefShop::cacheMap.Clear();
    RefSign::cacheMap.Clear();
    RefTask::cacheMap.Clear();
    D2TableMgr::LoadByTable(RefShop::cacheMap, D2TableMgr::LoadTableByText("shop", HEADER + "4\tgold\t9\ta\n", 2, 3));
    // Started after the load, so the count line is not captured and the log can be checked for
    // emptiness after a successful lookup.
    LogCapture log;
    ASSERT_NE(RefShop::GetRef(4), nullptr);
    EXPECT_EQ(RefShop::GetRef(4)->Param, 9);
    EXPECT_TRUE(log.Lines().empty());
    // A missing key gives null and one error line, so callers must check the result. Keys -1 and 0
    // are treated like 42, with no special meaning.
    EXPECT_EQ(RefShop::GetRef(42), nullptr);
    EXPECT_EQ(RefSign::GetRef(-1), nullptr);
    EXPECT_EQ(RefTask::GetRef(0), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"error RefShop key:42", "error RefSign key:-1", "error RefTask key:0"}));
    // The sign and task caches were cleared above and never filled, so the shop's is the one to
    // empty.
    RefShop::cacheMap.Clear();
}

} // namespace
} // namespace game
