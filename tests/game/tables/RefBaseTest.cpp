// Typed field access of a record: the value, the default and the exact error line
// each getter gives for a cell, an empty cell and a column the table lacks.
#include "game/tables/RefBase.h"

#include "engine/log/Log.h"
#include "game/tables/UnLockType.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// Adds no fields and leaves LoadByLine to the base, so reading a row just makes it current and the
// tests call the getters themselves. The type name is needed for the error lines, which quote it.
class RefProbe : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefProbe";
    std::string_view GetTypeName() const override { return TYPE_NAME; }
};

// A row with one field "C" holding `cell`, read as line 5.
class RefBaseTest : public ::testing::Test {
protected:
    // The row is held by the fixture and not by a local variable, so it is still alive when a
    // getter reads it after this call. Each call replaces the previous row, and the number is 5
    // each time, as the expected messages require.
    void Read(const std::string& cell) {
        row = std::make_unique<TextRow>(std::make_shared<TableFields>(std::vector<std::string>{"C"}),
                                        std::vector<std::string>{cell});
        probe.LoadByLine(*row, 5);
    }
    // The current row is static state. It is cleared here, before the fixture's members are
    // destroyed, so it cannot outlast the row it refers to.
    void TearDown() override { RefBase::ClearData(); }

    std::vector<std::string> Errors() const { return log.Texts(LogLevel::Error); }

    RefProbe probe;
    std::unique_ptr<TextRow> row;
    LogCapture log;
};

// The line for the absent column "Nope". Nothing follows the colon, since there is no cell to
// quote.
const std::string MISSING = "表\"RefProbe\"：第5行第Nope列数据填写错误: ";

TEST_F(RefBaseTest, GetIntGivesZeroSilentlyForEmptyOrUnparsableCells) {
    // The whole cell must be a number in range: "12abc" gives 0 and not 12, "3.5" is not cut to 3,
    // and "2147483648", one above the largest int32_t, gives 0 instead of wrapping or being
    // clamped.
    const std::pair<std::string, int32_t> cases[] = {{"42", 42},   {"-12", -12}, {"12abc", 0},
                                                     {"3.5", 0},   {"", 0},      {"2147483648", 0}};
    for (const auto& [cell, value] : cases) {
        Read(cell);
        EXPECT_EQ(probe.GetInt("C"), value) << cell;
    }
    // The caller cannot tell a bad cell from a real 0, as neither leaves a trace in the log.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RefBaseTest, MissingColumnGivesDefaultAndOneFieldErrorLine) {
    Read("x");
    EXPECT_EQ(probe.GetInt("Nope"), 0);
    EXPECT_EQ(probe.GetFloat("Nope"), 0.f);
    EXPECT_FALSE(probe.GetBool("Nope"));
    EXPECT_EQ(probe.GetString("Nope"), "");
    EXPECT_TRUE(probe.GetList<int32_t>("Nope").empty());
    // Five getters, five identical lines. GetEnum is not among them because it throws on a missing
    // column.
    EXPECT_EQ(Errors(), std::vector<std::string>(5, MISSING));
}

TEST_F(RefBaseTest, GetFloatParsesDecimalsAndGivesZeroSilentlyOtherwise) {
    const std::pair<std::string, float> cases[] = {{"1.5", 1.5f}, {"-2", -2.f}, {"abc", 0.f}, {"", 0.f}};
    for (const auto& [cell, value] : cases) {
        Read(cell);
        EXPECT_FLOAT_EQ(probe.GetFloat("C"), value) << cell;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RefBaseTest, GetBoolTakesTrueOrFalseInAnyCase) {
    const std::pair<std::string, bool> cases[] = {{"TRUE", true}, {"true", true}, {"False", false}, {"", false}};
    for (const auto& [cell, value] : cases) {
        Read(cell);
        EXPECT_EQ(probe.GetBool("C"), value) << cell;
    }
    // Must be checked before "yes" is read, because the log gathers lines over the whole test.
    EXPECT_TRUE(log.Lines().empty());
    Read("yes");
    EXPECT_FALSE(probe.GetBool("C"));
    // Unlike a number getter, GetBool reports text it cannot read, and quotes the cell; an empty
    // cell is false without a message.
    EXPECT_EQ(Errors(), std::vector<std::string>{"表\"RefProbe\"：第5行第C列数据填写错误: yes"});
}

TEST_F(RefBaseTest, GetEnumMatchesNamesIgnoringCaseAndNumbers) {
    // A number is taken as the underlying value, so "2" is Task. It is not checked against the
    // declared names: "7" comes back as a value that has none, so code that switches on the result
    // must be ready for it.
    const std::pair<std::string, UnLockType> cases[] = {
        {"gold", UnLockType::Gold}, {"GOLD", UnLockType::Gold}, {"gOlD", UnLockType::Gold},
        {"Task", UnLockType::Task}, {"2", UnLockType::Task},    {"none", UnLockType::None},
        {"", UnLockType::None},     {"7", static_cast<UnLockType>(7)}};
    for (const auto& [cell, value] : cases) {
        Read(cell);
        EXPECT_EQ(probe.GetEnum<UnLockType>("C"), value) << cell;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(RefBaseTest, GetEnumOnUnknownNameLogsAndGivesDefault) {
    Read("Diamond");
    // An unknown name does not throw, so the record survives with the default value; the log line
    // is the sign that the cell was wrong.
    EXPECT_EQ(probe.GetEnum<UnLockType>("C"), UnLockType::None);
    EXPECT_EQ(Errors(), std::vector<std::string>{"字段名C:填写错误 UnLockType枚举不存在Diamond这个值, 将返回一个默认值"});
}

TEST_F(RefBaseTest, GetEnumOnMissingColumnRejectsTheRecord) {
    Read("gold");
    // A missing column is treated more strictly than a bad cell: the field error is logged first,
    // then the exception leaves the record unread.
    EXPECT_THROW(probe.GetEnum<UnLockType>("Nope"), TableRowError);
    EXPECT_EQ(Errors(), std::vector<std::string>{MISSING});
}

TEST_F(RefBaseTest, GetterWithoutCurrentRowReadsAsMissing) {
    Read("1");
    RefBase::ClearData();
    EXPECT_EQ(RefBase::lineValue, nullptr);
    EXPECT_EQ(probe.GetInt("C"), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{"表\"RefProbe\"：第5行第C列数据填写错误: "});
}

TEST_F(RefBaseTest, GetListCutsAtSemicolonsKeepingEmptyPieces) {
    Read("1;2;;3");
    // The empty piece between the two semicolons becomes 0, so later values keep their positions.
    EXPECT_EQ(probe.GetList<int32_t>("C"), (std::vector<int32_t>{1, 2, 0, 3}));
    Read("");
    // An empty cell is an empty list, not a list with one 0, and is no error.
    EXPECT_TRUE(probe.GetList<int32_t>("C").empty());
    Read("gold;task");
    EXPECT_EQ(probe.GetList<UnLockType>("C"), (std::vector<UnLockType>{UnLockType::Gold, UnLockType::Task}));
    EXPECT_TRUE(log.Lines().empty());
    Read("1;x;");
    // Three pieces: "1", "x" and the empty one after the last semicolon. The last two both give 0,
    // but just "x" is reported, once for the piece and once for the field with its whole cell.
    EXPECT_EQ(probe.GetList<int32_t>("C"), (std::vector<int32_t>{1, 0, 0}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"ParseValue type:Int32, value:x, failed: not an integer in range",
                                                  "表\"RefProbe\"：第5行第C列数据填写错误: 1;x;"}));
}

// This static form works on a text that is passed in, so it needs no current row and its messages
// name no record or column. It is stricter than the field getter: an empty text is reported like
// an absent one, though both give an empty list.
TEST(RefBaseSourceList, CutsAGivenTextAtItsSeparator) {
    LogCapture log;
    EXPECT_EQ(RefBase::GetList<int32_t>("1,2", ','), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(RefBase::GetList<int32_t>(std::nullopt, ',').empty());
    EXPECT_TRUE(RefBase::GetList<int32_t>("", ',').empty());
    EXPECT_EQ(RefBase::GetList<int32_t>("1,a", ','), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"原字符串：为空", "原字符串：为空",
                                        "ParseValue type:Int32, value:a, failed: not an integer in range",
                                        "字符串转换失败,原字符串为1,a"}));
}

TEST(RefBaseParseValue, ConvertsByTypeAndReportsFailures) {
    LogCapture log;
    EXPECT_EQ(RefBase::ParseValue<int32_t>(" 7 "), 7);
    EXPECT_EQ(RefBase::ParseValue<int32_t>("\xC2\xA0"), 0); // trimmed to empty
    EXPECT_EQ(RefBase::ParseValue<float>("0"), 0.f);
    EXPECT_EQ(RefBase::ParseValue<float>(" 2.5"), 2.5f);
    EXPECT_EQ(RefBase::ParseValue<std::string>(" a b "), "a b");
    EXPECT_EQ(RefBase::ParseValue<std::string>(""), "");
    // For int64_t the text must be truly empty to give 0: two spaces fail further down, while
    // int32_t above accepts a text that is blank after trimming.
    EXPECT_EQ(RefBase::ParseValue<int64_t>(""), 0);
    EXPECT_EQ(RefBase::ParseValue<int64_t>("9000000000"), 9000000000LL);
    EXPECT_EQ(RefBase::ParseValue<bool>("TRUE"), true);
    EXPECT_EQ(RefBase::ParseValue<UnLockType>("task"), UnLockType::Task);
    EXPECT_EQ(RefBase::ParseValue<double>("1"), std::nullopt) << "a type no cell holds: none, silently";
    EXPECT_TRUE(log.Lines().empty());

    // Failures return no value instead of a default, so the caller can tell them from a real 0 or
    // None and choose its own fallback, as GetList does with 0.
    EXPECT_EQ(RefBase::ParseValue<int64_t>("abc"), std::nullopt);
    EXPECT_EQ(RefBase::ParseValue<int64_t>("  "), std::nullopt);
    EXPECT_EQ(RefBase::ParseValue<float>("x1"), std::nullopt);
    EXPECT_EQ(RefBase::ParseValue<bool>("yes"), std::nullopt);
    EXPECT_EQ(RefBase::ParseValue<UnLockType>("Diamond"), std::nullopt);
    EXPECT_EQ(RefBase::ParseValue<int32_t>(std::nullopt), std::nullopt);
    // One line per failed call, in call order. Types are named Int64, Single and Boolean, not by
    // their C++ spelling, and the quoted value is the trimmed text, so two spaces show as nothing.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"ParseValue type:Int64, value:abc, failed: not an integer in range",
                                        "ParseValue type:Int64, value:, failed: not an integer in range",
                                        "ParseValue type:Single, value:x1, failed: not a number",
                                        "ParseValue type:Boolean, value:yes, failed: neither True nor False",
                                        "ParseValue type:UnLockType, value:Diamond, failed: no value of that name",
                                        "ParseValue type:Int32, value:, failed: no text"}));
}

} // namespace
} // namespace game
