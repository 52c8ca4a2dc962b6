// The command line refuses values it would otherwise wrap or misread: a bad flag prints the
// usage and exit code 2.
#include "engine/app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

engine::ParsedCommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "liftshot");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return engine::ParseCommandLine(static_cast<int>(argv.size()), argv.data(), "assets", "liftshot test");
}

} // namespace

TEST(CommandLineTest, SeedsAreWholeNumbersThatFitSixtyFourBits) {
    // "-1" once became 18446744073709551615, and 2^64 wrapped round to 0.
    for (const char* bad : {"-1", "18446744073709551616", "99999999999999999999999", "1.5", "0x10", "", " 3"}) {
        const auto parsed = Parse({"--seed", bad});
        ASSERT_TRUE(parsed.exitCode) << bad;
        EXPECT_EQ(*parsed.exitCode, 2) << bad;
        EXPECT_NE(parsed.message.find("--seed"), std::string::npos) << parsed.message;
        EXPECT_NE(parsed.message.find("Usage"), std::string::npos) << "the usage follows the error";
    }
    for (auto [text, seed] : {std::pair<const char*, uint64_t>{"0", 0}, {"7", 7}, {"18446744073709551615", UINT64_MAX}}) {
        const auto parsed = Parse({"--seed", text});
        ASSERT_FALSE(parsed.exitCode) << text << ": " << parsed.message;
        EXPECT_EQ(parsed.options.seed, seed) << text;
    }
}

// An empty save folder name once silently played on the default folder's save.
TEST(CommandLineTest, AnEmptySaveFolderNameIsABadFlag) {
    const auto empty = Parse({"--save-dir", ""});
    ASSERT_TRUE(empty.exitCode);
    EXPECT_EQ(*empty.exitCode, 2);
    EXPECT_TRUE(empty.message.starts_with("--save-dir: the folder name is empty\n")) << empty.message;
    const auto given = Parse({"--save-dir", "saves"});
    ASSERT_FALSE(given.exitCode) << given.message;
    EXPECT_EQ(given.options.saveDir, "saves");
    EXPECT_FALSE(Parse({}).exitCode) << "no flag: the default folder";
}
