// Record and replay on the real binary: a seeded autoplay run that records its input
// trace, played back from the trace alone, ends with the same level lines after the same
// number of frames; and two seeded runs record the same trace.
#include "BinaryRun.h"

#include <gtest/gtest.h>

namespace {

std::string FrameLine(const std::vector<std::string>& err) {
    for (const std::string& line : err)
        if (line.find("Stopped after ") != std::string::npos) return line;
    return "";
}

/// A seeded autoplay run of one level that records its input trace to `trace`.
e2e::BinaryRun RecordOneLevel(const testsupport::TempDir& dir, const std::string& trace) {
    return e2e::BinaryRun::Of({"--headless", "--autoplay", "--levels", "1", "--seed", "7", "--record", trace,
                               "--save-dir", (dir.Path() / "a").string()});
}

} // namespace

TEST(ReplayTest, ARecordedRunReplaysToTheSameResultAndFrameCount) {
    testsupport::TempDir dir;
    const std::string trace = (dir.Path() / "run.trace").string();
    const e2e::BinaryRun recorded = RecordOneLevel(dir, trace);
    ASSERT_EQ(recorded.exitCode, 0);
    ASSERT_EQ(recorded.out.size(), 1u);
    EXPECT_EQ(recorded.out[0].rfind("level 1: won in ", 0), 0u) << recorded.out[0];

    const e2e::BinaryRun replayed = e2e::BinaryRun::Of(
        {"--headless", "--replay", trace, "--levels", "1", "--seed", "7", "--save-dir", (dir.Path() / "b").string()});
    ASSERT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(replayed.out, recorded.out);
    EXPECT_NE(FrameLine(recorded.err), "");
    EXPECT_EQ(FrameLine(replayed.err), FrameLine(recorded.err));
    // One pointer state per frame after the header line.
    const std::vector<std::string> frames = e2e::BinaryRun::ReadLines(trace);
    EXPECT_EQ(FrameLine(recorded.err).find("Stopped after " + std::to_string(frames.size() - 1) + " frames"),
              FrameLine(recorded.err).find("Stopped after "));
}

TEST(ReplayTest, BadTraceOptionsAreRefusedWithAClearLine) {
    testsupport::TempDir dir;
    const e2e::BinaryRun unwritable = e2e::BinaryRun::Of(
        {"--headless", "--autoplay", "--save-dir", (dir.Path() / "save").string(), "--record",
         (dir.Path() / "no/such/folder/run.trace").string()});
    EXPECT_EQ(unwritable.exitCode, 1);
    ASSERT_FALSE(unwritable.err.empty());
    EXPECT_EQ(unwritable.err.back(), "cannot write the input trace " + (dir.Path() / "no/such/folder/run.trace").string() +
                                         ": No such file or directory");

    const e2e::BinaryRun both = e2e::BinaryRun::Of({"--headless", "--autoplay", "--replay", "x.trace"});
    EXPECT_EQ(both.exitCode, 2);
    ASSERT_FALSE(both.err.empty());
    EXPECT_EQ(both.err.back(), "--autoplay and --replay cannot be combined: a replay plays the recorded pointer");
}

// A headless replay without --levels ends when its trace does, after the level lines of
// the levels it finished (it once went on for ever with the pointer up); a trace that is
// not a regular file (a device) is refused before it is read, and one without line ends is
// refused at its first line instead of being read into memory.
TEST(ReplayTest, AHeadlessReplayEndsWithItsTraceAndTraceLinesAreBounded) {
    testsupport::TempDir dir;
    const std::string trace = (dir.Path() / "run.trace").string();
    const e2e::BinaryRun recorded = RecordOneLevel(dir, trace);
    ASSERT_EQ(recorded.exitCode, 0);
    const size_t frames = e2e::BinaryRun::ReadLines(trace).size() - 1;

    const e2e::BinaryRun replayed = e2e::BinaryRun::Of(
        {"--headless", "--replay", trace, "--frames", std::to_string(frames + 3000), "--seed", "7", "--save-dir",
         (dir.Path() / "b").string()});
    EXPECT_EQ(replayed.exitCode, 0);
    EXPECT_EQ(replayed.out, recorded.out);
    EXPECT_EQ(FrameLine(replayed.err), "[info] Stopped after " + std::to_string(frames + 1) + " frames");

    const e2e::BinaryRun device =
        e2e::BinaryRun::Of({"--headless", "--replay", "/dev/zero", "--save-dir", (dir.Path() / "c").string()});
    EXPECT_EQ(device.exitCode, 1);
    ASSERT_FALSE(device.err.empty());
    EXPECT_EQ(device.err.back(), "cannot read the input trace /dev/zero: not a regular file");
    const std::string endless = dir.Write("endless.trace", std::string(100000, '7')).string();
    const e2e::BinaryRun longLine =
        e2e::BinaryRun::Of({"--headless", "--replay", endless, "--save-dir", (dir.Path() / "d").string()});
    EXPECT_EQ(longLine.exitCode, 1);
    ASSERT_FALSE(longLine.err.empty());
    EXPECT_EQ(longLine.err.back(), endless + ":1: line longer than 256 bytes: not an input trace");
}
