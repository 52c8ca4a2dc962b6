// One running game per save folder, with two real processes: a second game started on the
// folder of a running one says so in one line and exits 1, touching nothing; once the first
// is killed the folder is free at once (the lock ended with its process).
#include "BinaryChild.h"
#include "BinaryRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>

TEST(SaveFolderLockTest, ASecondGameOnTheFolderOfARunningOneIsRefusedAndAKilledOneLeavesItFree) {
    testsupport::TempDir saves;
    const std::string dir = saves.Path().string();
    e2e::BinaryChild first({"--headless", "--autoplay", "--save-dir", dir, "--log-level", "info"});
    ASSERT_GT(first.pid, 0);
    ASSERT_TRUE(first.WaitFor("LoadTable:<task> end")) << first.text;

    const e2e::BinaryRun second =
        e2e::BinaryRun::Of({"--headless", "--autoplay", "--levels", "1", "--save-dir", dir, "--log-level", "info"});
    EXPECT_EQ(second.exitCode, 1);
    ASSERT_EQ(second.err.size(), 1u) << "one clear line";
    EXPECT_EQ(second.err[0], "Another liftshot is running on the save folder '" + dir + "' (process " +
                                 std::to_string(first.pid) + "); only one game at a time can use a save folder");
    EXPECT_TRUE(second.out.empty());

    kill(first.pid, SIGKILL);
    const int status = first.Wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    const e2e::BinaryRun third =
        e2e::BinaryRun::Of({"--headless", "--autoplay", "--levels", "1", "--save-dir", dir, "--log-level", "off"});
    EXPECT_EQ(third.exitCode, 0);
    EXPECT_EQ(third.out, (std::vector<std::string>{"level 1: won in 12.1 s, 14 shots"}));
}
