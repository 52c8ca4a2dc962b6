// The analytics journal: one line per call, written before the call returns, and a
// save folder that cannot take it reported once without stopping the game.
#include "game/analytics/AnalyticsJournal.h"

#include "engine/time/Time.h"
#include "game/analytics/AnalyticsFixture.h"
#include "game/analytics/AttributionMgr.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace game {
namespace {

using engine::LogLevel;

class AnalyticsJournalTest : public AnalyticsFixture {};

TEST_F(AnalyticsJournalTest, EachEventIsOnDiskWhenTheCallReturnsWithItsGameTime) {
    StepFrames(31);
    AttributionMgr::Instance().Log_Event("开始", 1, "开始");
    std::vector<nlohmann::json> lines = Journal();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["sdk"], "attribution");
    EXPECT_EQ(lines[0]["event"], "开始");
    // The clock has not moved since the call, as no frame ran in between, so the two times can be
    // compared exactly.
    EXPECT_EQ(lines[0]["time"].get<double>(), engine::Time::timeAsDouble());

    // Game time advances with frames, so without this step the second line could not have a later
    // time than the first.
    StepFrames(1);
    AttributionMgr::Instance().Log_Event("失败", 1, "失败");
    lines = Journal();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_GT(lines[1]["time"].get<double>(), lines[0]["time"].get<double>());
}

TEST_F(AnalyticsJournalTest, BadUtf8InANameIsRecordedNotThrown) {
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, and nlohmann's dump throws on such input
    // by default. Journal() parses the line again, so the count of 1 also shows that what was
    // written is valid JSON.
    AttributionMgr::Instance().Log_Event(std::string("bad\xff"), std::string("v\xfe"), "p");
    ASSERT_EQ(Journal().size(), 1u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// A disk that fills: the line it takes only in part is cut off again, every whole line stays
// whole, and the first line after space returns is recorded (and says so).
TEST_F(AnalyticsJournalTest, AFullDiskDropsTheLineWholeAndRecordsAgainOnceThereIsSpace) {
    AttributionMgr::Instance().Log_Event("开始", 1, "开始");
    const std::filesystem::path path = saves.Path() / "analytics.jsonl";
    {
        // Leaves room for 20 more bytes, less than one journal line, so the write fails partway
        // through. The limit lasts until the end of this block.
        testsupport::FileSizeLimit full(std::filesystem::file_size(path) + 20);
        ASSERT_TRUE(full.ok);
        AttributionMgr::Instance().Log_Event("失败", 1, "失败");
        // A second failure while the disk is still full must not add another error; the log check
        // below expects exactly one.
        AttributionMgr::Instance().Log_Event("失败", 2, "失败");
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Journal() parses each line, so a leftover fragment would make it throw rather than return a
    // wrong count.
    ASSERT_EQ(Journal().size(), 1u) << text;
    EXPECT_EQ(text.back(), '\n') << "no part of a line is left";
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Analytics journal: cannot write " + path.string() +
                                       ": File too large; analytics events are not recorded"});
    AttributionMgr::Instance().Log_Event("过关", 1, "过关");
    const std::vector<nlohmann::json> lines = Journal();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "过关");
    EXPECT_EQ(log.Texts(LogLevel::Info).back(), "Analytics journal: events are recorded again");
}

struct FolderCase {
    const char* name;
    bool replaceWithFile; // false: the folder is missing
    const char* why;
    friend void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
};

// The analytics fixture is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class JournalFolderTest : public AnalyticsFixture, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(JournalFolderTest, UnwritableFolderIsOneErrorLineAndTheGameGoesOn) {
    std::filesystem::remove_all(saves.Path());
    // The temporary stream closes at the end of the statement, so a plain file stands where the
    // folder was before the first event is logged.
    if (GetParam().replaceWithFile) std::ofstream(saves.Path()) << "not a folder";
    for (int i = 0; i < 3; ++i)
        AttributionMgr::Instance().Log_Event("开始", i, "开始");
    std::string path = (saves.Path() / "analytics.jsonl").string();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Analytics journal: cannot write " + path + ": " + GetParam().why +
                                       "; analytics events are not recorded"});
    // In the IsAFile case a plain file still holds the path and create_directories would fail on
    // it, so it is removed before the folder is put back.
    std::filesystem::remove_all(saves.Path());
    std::filesystem::create_directories(saves.Path());
}

// The case name becomes part of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, JournalFolderTest,
                         ::testing::Values(FolderCase{"Missing", false, "No such file or directory"},
                                           FolderCase{"IsAFile", true, "Not a directory"}),
                         [](const auto& info) { return info.param.name; });

} // namespace
} // namespace game
