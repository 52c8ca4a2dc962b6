// The shipped music: a loop of at least 30 s whose end runs into its start as smoothly as
// the music runs anywhere else (no jump at the seam, so no click each time it comes round).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

struct Wave {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples;
};

// Reads a PCM WAV file's format and data chunks.
Wave ReadWave(const std::filesystem::path& file) {
    Wave w;
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, &bytes[at], 4); return v; };
    auto u16 = [&](size_t at) { uint16_t v; std::memcpy(&v, &bytes[at], 2); return v; };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0) return w;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u32(at + 4);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0) {
            w.channels = u16(at + 10);
            w.rate = static_cast<int>(u32(at + 12));
            w.bits = u16(at + 22);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && at + 8 + size <= bytes.size()) {
            w.samples.resize(size / 2);
            std::memcpy(w.samples.data(), &bytes[at + 8], w.samples.size() * 2);
        }
        at += 8 + size + (size & 1);
    }
    return w;
}

} // namespace

TEST(MusicLoopTest, TheMusicIsALoopOfHalfAMinuteOrMoreWithoutASeam) {
    const Wave w = ReadWave(std::filesystem::path(LIFTSHOT_ASSET_DIR) / "Sound" / "bgm.wav");
    ASSERT_EQ(w.channels, 1);
    ASSERT_EQ(w.bits, 16);
    ASSERT_GT(w.rate, 0);
    ASSERT_GT(w.samples.size(), 1000u);
    EXPECT_GE(static_cast<double>(w.samples.size()) / w.rate, 30.0);

    // How sharply the wave bends at each sample (its second difference): a seam that jumps
    // or turns abruptly bends harder than the music itself does nine times out of ten.
    const std::vector<int16_t>& s = w.samples;
    auto bend = [](int before, int at, int after) { return std::abs(after - 2 * at + before); };
    std::vector<int> bends;
    for (size_t i = 1; i + 1 < s.size(); ++i)
        bends.push_back(bend(s[i - 1], s[i], s[i + 1]));
    std::sort(bends.begin(), bends.end());
    const int usual = bends[bends.size() * 9 / 10];
    const size_t n = s.size();
    EXPECT_LE(bend(s[n - 2], s[n - 1], s[0]), usual) << "the wave bends at the end as it does nowhere else";
    EXPECT_LE(bend(s[n - 1], s[0], s[1]), usual) << "the wave bends at the start as it does nowhere else";
}
