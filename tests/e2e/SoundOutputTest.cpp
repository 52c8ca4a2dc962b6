// What a player hears of a level: the bot plays level 1 in a window while the device plays
// through the disk driver, which writes every sample to a file. However many shots, pops
// and balloons sound at once, no sample reaches full scale; and the sound is stereo, the
// effects placed between the speakers where they happen on screen.
//
// The run gets a display of its own: on a display shared with other windows it may lose
// the focus, and a game without the focus stands still.
#include "e2e/BinaryRun.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

// The recording: interleaved stereo frames of 32-bit float, the format the game mixes in.
std::vector<float> ReadRecording(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

} // namespace

TEST(SoundOutputTest, ALevelPlaysInStereoWithNoSampleAtFullScale) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run (scripts/deps installs it)";
    testsupport::TempDir dir;
    const std::string raw = (dir.Path() / "out.raw").string();
    const std::string out = (dir.Path() / "out.txt").string();
    const std::string cmd = "xvfb-run -a -s '-screen 0 640x480x24' env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" +
                            e2e::BinaryRun::Quote(raw) + " " + e2e::BinaryRun::Quote(LIFTSHOT_BINARY) +
                            " --autoplay --levels 1 --seed 1 --width 270 --height 480 --save-dir " +
                            e2e::BinaryRun::Quote((dir.Path() / "saves").string()) + " >" +
                            e2e::BinaryRun::Quote(out) + " 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    bool won = false;
    for (const std::string& line : e2e::BinaryRun::ReadLines(out)) won = won || line.rfind("level 1: won", 0) == 0;
    EXPECT_TRUE(won) << "the bot played the level through";

    const std::vector<float> s = ReadRecording(raw);
    const size_t frames = s.size() / 2;
    ASSERT_GT(frames, static_cast<size_t>(8 * kRate)) << "the level's sound was recorded";
    size_t atFullScale = 0, differing = 0;
    double loud = 0;
    for (size_t f = 0; f < frames; ++f) {
        const float left = s[2 * f], right = s[2 * f + 1];
        atFullScale += (std::fabs(left) >= 1.0f) + (std::fabs(right) >= 1.0f);
        differing += std::fabs(left - right) > 1e-4f;
        loud = std::max(loud, static_cast<double>(std::fabs(left)));
    }
    EXPECT_EQ(atFullScale, 0u) << "samples at full scale, of " << s.size();
    EXPECT_GT(loud, 0.1) << "the level was heard";
    EXPECT_GT(differing, frames / 20) << "frames whose channels differ (the effects are panned), of " << frames;
}
