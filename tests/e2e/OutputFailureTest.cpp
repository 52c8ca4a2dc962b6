// Where the run's output cannot go, the run says so and ends non-zero instead of reporting
// success (or waiting for ever): a full device for the input trace, the screenshot or the
// standard output; a named pipe nobody reads or writes for --record and --replay; and a
// standard output closed by its reader (`| head -1`), which stops the run as a signal does,
// with its save store closed.
#include "BinaryRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct OutputCase {
    const char* name;
    std::vector<std::string> args; ///< "{fifo}" stands for a named pipe in the test's folder
    const char* stdoutTo;          ///< "/dev/full", "| head -1", or a file of the test's folder
    bool windowed;
    int exitCode;
    const char* errLine;           ///< a line the run logs ("{fifo}" as above)
    friend void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }
};

std::string Filled(std::string text, const std::string& fifo) {
    const std::string mark = "{fifo}";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.replace(at, mark.size(), fifo);
    return text;
}

class OutputFailureTest : public ::testing::TestWithParam<OutputCase> {};

} // namespace

TEST_P(OutputFailureTest, IsReportedAndTheRunEndsNonZero) {
    const OutputCase& c = GetParam();
    if (c.windowed && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run the suite through ./test, under Xvfb)";
    testsupport::TempDir dir;
    const std::string fifo = (dir.Path() / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string cmd = e2e::BinaryRun::Quote(LIFTSHOT_BINARY);
    for (const std::string& a : c.args) cmd += " " + e2e::BinaryRun::Quote(Filled(a, fifo));
    cmd += " --save-dir " + e2e::BinaryRun::Quote((dir.Path() / "save").string()) + " 2>" +
           e2e::BinaryRun::Quote((dir.Path() / "err").string());
    const std::string out = c.stdoutTo[0] == '|' ? std::string(" ") + c.stdoutTo + " >/dev/null" : std::string(" >") + c.stdoutTo;
    // The exit code of the game, not of the reader after it.
    const std::string shell = "bash -c " + e2e::BinaryRun::Quote(cmd + out + "; exit ${PIPESTATUS[0]}");
    const int status = std::system(shell.c_str());
    const std::vector<std::string> err = e2e::BinaryRun::ReadLines(dir.Path() / "err");
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode);
    EXPECT_NE(std::find(err.begin(), err.end(), Filled(c.errLine, fifo)), err.end()) << Filled(c.errLine, fifo);
    EXPECT_FALSE(fs::exists(dir.Path() / "save" / "save.db-wal")) << "the save store was not closed";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutputFailureTest,
    ::testing::Values(
        OutputCase{"TraceOnAFullDevice", {"--headless", "--autoplay", "--levels", "1", "--record", "/dev/full"}, "/dev/null",
                   false, 1, "cannot write the input trace /dev/full: No space left on device"},
        OutputCase{"TraceToAPipeNobodyReads", {"--headless", "--autoplay", "--levels", "1", "--record", "{fifo}"},
                   "/dev/null", false, 1, "cannot write the input trace {fifo}: No such device or address"},
        OutputCase{"ReplayFromAPipe", {"--headless", "--replay", "{fifo}"}, "/dev/null", false, 1,
                   "cannot read the input trace {fifo}: not a regular file"},
        OutputCase{"LevelLinesOnAFullDevice", {"--headless", "--autoplay", "--levels", "2", "--log-level", "error"},
                   "/dev/full", false, 1, "[error] Cannot write the level results: No space left on device"},
        OutputCase{"LevelLinesReadByOneLineOnly",
                   {"--headless", "--autoplay", "--levels", "3", "--log-level", "info"}, "| head -1", false, 141,
                   "[info] Stopping: the level results are no longer read (the output is closed)"},
        OutputCase{"ScreenshotOnAFullDevice", {"--screenshot", "/dev/full", "--frames", "2"}, "/dev/null", true, 1,
                   "[error] Screenshot failed: cannot write /dev/full: No space left on device"}),
    [](const ::testing::TestParamInfo<OutputCase>& info) { return std::string(info.param.name); });
