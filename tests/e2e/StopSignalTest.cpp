// SIGINT, SIGTERM and SIGHUP (a closed terminal) on the real binary, headless and in a
// window: the run ends after the current frame with exit code 130, 143 or 129 and its save
// store closed (no write-ahead log left beside it, and the store opens clean). Headless runs
// once ignored the first two, which only reached a quit event that the window code read,
// and SIGHUP killed them outright.
#include "BinaryChild.h"
#include "support/TempDir.h"

#include "engine/store/KeyValueStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct SignalCase {
    const char* name;
    int signal;
    bool windowed;
    int exitCode;
};

class StopSignalTest : public ::testing::TestWithParam<SignalCase> {};

} // namespace

TEST_P(StopSignalTest, EndsTheRunAfterTheFrameWithTheStoreClosed) {
    const SignalCase& c = GetParam();
    if (c.windowed && !std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run the suite through ./test, under Xvfb)";
    testsupport::TempDir saves;
    std::vector<std::string> args{"--autoplay", "--save-dir", saves.Path().string(), "--log-level", "info"};
    if (!c.windowed) args.insert(args.begin(), "--headless");
    e2e::BinaryChild child(args);
    ASSERT_GT(child.pid, 0);
    // The last table has loaded: the frame loop runs, the store is open and being written.
    ASSERT_TRUE(child.WaitFor("LoadTable:<task> end")) << child.text;
    kill(child.pid, c.signal);
    const int status = child.Wait();
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0) << "\n"
                                   << child.text;
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << child.text;
    EXPECT_NE(child.text.find("Stopping on signal " + std::to_string(c.signal)), std::string::npos) << child.text;

    EXPECT_FALSE(fs::exists(saves.Path() / "save.db-wal")) << "the save store was not closed";
    std::string error;
    auto store = engine::KeyValueStore::Open(saves.Path(), &error);
    ASSERT_TRUE(store) << error;
    EXPECT_EQ(store->GetInt("level", 0), 1);
    for (const auto& entry : fs::directory_iterator(saves.Path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Cases, StopSignalTest,
                         ::testing::Values(SignalCase{"HeadlessTerm", SIGTERM, false, 143},
                                           SignalCase{"HeadlessInt", SIGINT, false, 130},
                                           SignalCase{"HeadlessHup", SIGHUP, false, 129},
                                           SignalCase{"WindowedTerm", SIGTERM, true, 143},
                                           SignalCase{"WindowedInt", SIGINT, true, 130}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });
