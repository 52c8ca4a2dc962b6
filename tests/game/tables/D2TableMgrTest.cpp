// The table text parser: line cutting and numbering, the field line, rows, keys
// and every message it writes, over the texts an editor can produce.
#include "game/tables/D2TableMgr.h"

#include "engine/log/Log.h"
#include "game/core/ISingleton.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// "[key]name=cell|name=cell" per row, in table order.
std::vector<std::string> Dump(const TextTable& table) {
    std::vector<std::string> rows;
    for (const auto& entry : table) {
        std::string s = "[" + entry.key + "]";
        // The field names drive the loop and the cells are read at the same index, so a parsed row
        // must hold a cell for each distinct field name. The row "1\tx" under A, B, C prints "C="
        // because its third cell is there and empty.
        const auto& names = entry.row.Fields().Names();
        for (size_t i = 0; i < names.size(); ++i)
            s += (i ? "|" : "") + names[i] + "=" + entry.row.Cells()[i];
        rows.push_back(s);
    }
    return rows;
}

// Expects text with bare line feeds: "\r\n" in the input would come out as "\r\r\n". A last line
// without a line feed gets no carriage return.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<std::string> rows;
    std::vector<std::string> errors;
    int fieldLine = 2;
    int contentLine = 3;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesRowsAndErrors) {
    const ParseCase& c = GetParam();
    LogCapture log;
    TextTable table = D2TableMgr::LoadTableByText("t", c.text, c.fieldLine, c.contentLine);
    EXPECT_EQ(Dump(table), c.rows);
    EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
    EXPECT_EQ(log.Lines().size(), c.errors.size()) << "the parser writes nothing but its errors";
}

const std::string DUP = "An item with the same key has already been added.";

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTest,
    ::testing::Values(
        ParseCase{"Plain", "free\nA\tB\n1\tx\n2\ty\n", {"[1]A=1|B=x", "[2]A=2|B=y"}, {}},
        ParseCase{"CrLf", "free\r\nA\tB\r\n1\tx\r\n2\ty\r\n", {"[1]A=1|B=x", "[2]A=2|B=y"}, {}},
        ParseCase{"FirstLineMayHoldTabs", "x\ty\tz\nA\tB\n1\t2", {"[1]A=1|B=2"}, {}},
        ParseCase{"LfBlankLinesAreNotLines", "\n\nfree\n\nA\tB\n\n1\t2\n\n", {"[1]A=1|B=2"}, {}},
        ParseCase{"SpaceOnlyLineKeepsItsNumber", "free\n  \nA\tB\n1\t2\n", {}, {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
        ParseCase{"LoneCarriageReturnKeepsItsNumber", "free\r\nA\tB\r\n\r\nz\r\n", {}, {"这是一个空行,表:t , 行:4"}},
        ParseCase{"BlankFieldLineOneErrorEmptyTable", "free\r\n\r\nA\tB\r\n1\t2\r\n3\t4\r\n", {}, {"ParseTable fieldCnt null(fieldLine: 2), name: t"}},
        ParseCase{"FieldLineAfterContentLine", "free\n1\t2\nA\tB\n", {}, {"ParseTable fieldCnt null(fieldLine: 3), name: t"}, 3, 2},
        ParseCase{"RowsBeforeContentLineIgnored", "free\nA\tB\nnote\tx\n1\t2\n", {"[1]A=1|B=2"}, {}, 2, 4},
        ParseCase{"OneCellRowRejectedInTwoFieldTable", "free\nA\tB\n7\n8\tx\n", {"[8]A=8|B=x"}, {"这是一个空行,表:t , 行:3"}},
        ParseCase{"OneCellRowAcceptedInOneFieldTable", "free\nA\n7\n", {"[7]A=7"}, {}},
        ParseCase{"DuplicateFieldNamesCountAsColumns", "free\nA\tA\n7\n", {}, {"这是一个空行,表:t , 行:3"}},
        ParseCase{"ShortRowReadsMissingFieldsAsEmpty", "free\nA\tB\tC\n1\tx\n", {"[1]A=1|B=x|C="}, {}},
        ParseCase{"ExtraCellsIgnored", "free\nA\tB\n1\tx\ty\tz\n", {"[1]A=1|B=x"}, {}},
        ParseCase{"EmptyCellsKept", "free\nA\tB\tC\n\t\tz\n", {"[]A=|B=|C=z"}, {}},
        ParseCase{"LaterDuplicateColumnWins", "free\nA\tB\tA\n1\tx\t2\n", {"[1]A=2|B=x"}, {}},
        ParseCase{"KeyTextUntrimmedCellsTrimmed", "free\n A \tB\n 7\t\xC2\xA0x\xE3\x80\x80\n7\ty\n", {"[ 7]A=7|B=x", "[7]A=7|B=y"}, {}},
        ParseCase{"DuplicateKeyLaterRowDropped", "free\nA\tB\n7\tx\n7\ty\n", {"[7]A=7|B=x"}, {DUP + " t : 键:7 , 行:4"}},
        ParseCase{"ByteOrderMarkIsNotContent", "\xEF\xBB\xBF\nfree\nA\tB\n1\t2\n", {"[1]A=1|B=2"}, {}},
        ParseCase{"IllFormedUtf8ReadsAsReplacement", "free\nA\tB\n1\t\xFFx\xC3\n", {"[1]A=1|B=\xEF\xBF\xBDx\xEF\xBF\xBD"}, {}},
        ParseCase{"CarriageReturnOnlyFileIsOneLine", "free\rA\tB\r1\t2\r", {}, {}},
        ParseCase{"EmptyText", "", {}, {}},
        ParseCase{"OnlyLineFeeds", "\n\n\n", {}, {}},
        ParseCase{"OnlyFieldLine", "free\nA\tB", {}, {}},
        ParseCase{"NulBytesAreCellText", std::string("free\nA\tB\n1\t\0x\n", 14), {std::string("[1]A=1|B=\0x", 11)}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(D2TableMgrLines, CrLfFileParsesLikeLfFile) {
    const std::string texts[] = {
        "free\tx\nA\tB\tC\n1\ta\tb\n 2\t\tc\n3\n4\td\n4\te\n",
        "free\nA \t B\n1\t\xC2\xA0 x \n2\t\n9\n",
    };
    for (const std::string& lf : texts) {
        auto parse = [](const std::string& text) {
            LogCapture log;
            // The rows get a statement of their own because the order in which make_pair's
            // arguments are evaluated is unspecified, and the log must be read after the parse.
            auto rows = Dump(D2TableMgr::LoadTableByText("t", text, 2, 3));
            return std::make_pair(rows, log.AllTexts());
        };
        const auto lfResult = parse(lf);
        // Two empty results would also be equal, so both halves must hold something before the
        // comparison means anything.
        EXPECT_FALSE(lfResult.first.empty());
        EXPECT_FALSE(lfResult.second.empty()) << "the texts carry rejected rows, whose line numbers must agree";
        EXPECT_EQ(parse(WithCrLf(lf)), lfResult) << lf;
    }
}

// It takes a one-field table to show this: with more fields the carriage return falls in the last
// cell, which is trimmed, and not in the key.
TEST(D2TableMgrLines, OneFieldCrLfRowKeepsItsCarriageReturnInTheKeyText) {
    // The key text is the first cell as written; the typed key trims it (see the
    // record tests), so "7\r" and "7" still load as key 7.
    EXPECT_EQ(Dump(D2TableMgr::LoadTableByText("t", "free\r\nName\r\n7\r\n", 2, 3)),
              std::vector<std::string>{"[7\r]Name=7"});
}

} // namespace
} // namespace game
