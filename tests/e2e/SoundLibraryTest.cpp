// Which runs load the sound mixer library: only those that open an audio device. A headless
// run plays through nothing, so it maps neither the mixer nor the codecs and synthesisers
// the mixer brings (a fifth of the libraries a windowed run maps); loading them took a
// large part of a short run's start.
#include "e2e/BinaryRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The dynamic loader's list of what it loaded (LD_DEBUG=files) for one 10-frame headless
// run with these environment settings.
std::string LoaderLog(const std::string& environment) {
    testsupport::TempDir dir;
    const std::string err = (dir.Path() / "err").string();
    const std::string cmd = "env -u SDL_AUDIODRIVER " + environment + " LD_DEBUG=files " +
                            e2e::BinaryRun::Quote(LIFTSHOT_BINARY) +
                            " --headless --frames 10 --log-level off --save-dir " +
                            e2e::BinaryRun::Quote(dir.Path().string()) + " 2>" + e2e::BinaryRun::Quote(err);
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::string text;
    for (const std::string& line : e2e::BinaryRun::ReadLines(err))
        text += line + "\n";
    return text;
}

} // namespace

TEST(SoundLibraryTest, OnlyARunThatOpensADeviceLoadsTheMixer) {
    const std::string headless = LoaderLog("");
    ASSERT_NE(headless.find("generating link map"), std::string::npos) << "the loader's log is read";
    EXPECT_EQ(headless.find("SDL2_mixer"), std::string::npos) << "a headless run maps no mixer";

    testsupport::TempDir out;
    const std::string disk = LoaderLog("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" +
                                       e2e::BinaryRun::Quote((out.Path() / "out.raw").string()));
    EXPECT_NE(disk.find("SDL2_mixer"), std::string::npos)
        << "a run that plays through the disk driver loads it";
}
