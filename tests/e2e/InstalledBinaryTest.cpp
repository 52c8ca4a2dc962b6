// The real binary as a user meets it outside the checkout: --version prints the project's
// version, and a copy of the executable on its own (no assets beside it, no --assets) stops
// at start-up with exit code 1 and a line naming where it looked.
#include "BinaryRun.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(InstalledBinaryTest, VersionPrintsTheProjectVersion) {
    const e2e::BinaryRun run = e2e::BinaryRun::Of({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, std::vector<std::string>{"liftshot " LIFTSHOT_VERSION});
    EXPECT_TRUE(run.err.empty());
}

TEST(InstalledBinaryTest, ALoneCopyWithoutAssetsNamesWhereItLooked) {
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "bin");
    const fs::path lone = dir.Path() / "bin/liftshot";
    std::error_code ec;
    fs::create_hard_link(LIFTSHOT_BINARY, lone, ec); // cheap where the folders share a disk
    if (ec) fs::copy_file(LIFTSHOT_BINARY, lone);

    const std::string cmd = e2e::BinaryRun::Quote(lone.string()) + " --headless --autoplay --levels 1 --save-dir " +
                            e2e::BinaryRun::Quote((dir.Path() / "save").string()) + " >" +
                            e2e::BinaryRun::Quote((dir.Path() / "out").string()) + " 2>" +
                            e2e::BinaryRun::Quote((dir.Path() / "err").string());
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_TRUE(e2e::BinaryRun::ReadLines(dir.Path() / "out").empty());
    const std::string looked = "Cannot find the game's assets: looked in " +
                               (dir.Path() / "share/liftshot/assets").string() + " and " +
                               (dir.Path() / "bin/assets").string() + "; name the asset folder with --assets DIR";
    EXPECT_EQ(e2e::BinaryRun::ReadLines(dir.Path() / "err"), std::vector<std::string>{looked});
}
