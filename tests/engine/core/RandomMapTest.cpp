// The mapping of generator bits onto ranges: fixed numbers for a seed (what every build
// must draw), and, under the library the desktop build has always used, draw for draw the
// same as its distributions, so a seed keeps the game it gave before.
#include "engine/core/RandomMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace engine;

namespace {

struct IntRange {
    const char* name;
    int64_t lo, hi;
};

const IntRange kIntRanges[] = {
    {"one value", 5, 5},
    {"a die", 1, 6},
    {"around zero", -3, 3},
    {"half the line plus one, where most draws are rejected", 0, INT64_MAX},
    {"all of int64", INT64_MIN, INT64_MAX},
    {"the negative end", INT64_MIN, INT64_MIN + 2},
};

/// A generator that always gives its largest value.
struct TopDraw {
    using result_type = uint64_t;
    static constexpr uint64_t min() { return 0; }
    static constexpr uint64_t max() { return UINT64_MAX; }
    uint64_t operator()() { return UINT64_MAX; }
};

} // namespace

TEST(RandomMapTest, IntegersStayInRangeAndDrawTheFixedSequenceForASeed) {
    std::mt19937_64 generator(1);
    std::vector<int64_t> dice;
    for (int i = 0; i < 8; ++i) dice.push_back(UniformInt(generator, 1, 6));
    EXPECT_EQ(dice, (std::vector<int64_t>{1, 1, 3, 1, 3, 6, 3, 1}));

    for (const IntRange& range : kIntRanges) {
        std::mt19937_64 g(99);
        for (int i = 0; i < 2000; ++i) {
            const int64_t v = UniformInt(g, range.lo, range.hi);
            ASSERT_GE(v, range.lo) << range.name;
            ASSERT_LE(v, range.hi) << range.name;
        }
    }
}

TEST(RandomMapTest, FloatsStayBelowOneAndDrawTheFixedSequenceForASeed) {
    std::mt19937_64 wide(1);
    std::minstd_rand narrow(7);
    std::vector<float> a, b;
    for (int i = 0; i < 4; ++i) a.push_back(UnitFloat(wide));
    for (int i = 0; i < 4; ++i) b.push_back(UniformFloat(narrow, -1.0f, 1.0f));
    EXPECT_EQ(a, (std::vector<float>{0x1.122deap-3f, 0x1.175c92p-3f, 0x1.ce0b48p-2f, 0x1.587602p-6f}));
    EXPECT_EQ(b, (std::vector<float>{-0x1.ffd6cp-1f, 0x1.860cep-3f, -0x1.298128p-1f, -0x1.08ee2cp-1f}));

    // A draw that rounds up to 1 in float is taken back below it.
    TopDraw top;
    EXPECT_LT(UnitFloat(top), 1.0f);
    EXPECT_EQ(UnitFloat(top), std::nextafter(1.0f, 0.0f));
}

#ifdef __GLIBCXX__
TEST(RandomMapTest, DrawsWhatTheDesktopLibrarysDistributionsDrew) {
    for (const IntRange& range : kIntRanges) {
        std::mt19937_64 ours(42), theirs(42);
        std::uniform_int_distribution<int64_t> draw(range.lo, range.hi);
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(UniformInt(ours, range.lo, range.hi), draw(theirs)) << range.name << " #" << i;
    }
    std::mt19937_64 wideOurs(3), wideTheirs(3);
    std::minstd_rand narrowOurs(7), narrowTheirs(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), side(-1.0f, 1.0f);
    for (int i = 0; i < 20000; ++i) {
        ASSERT_EQ(UnitFloat(wideOurs), unit(wideTheirs)) << i;
        ASSERT_EQ(UnitFloat(narrowOurs), unit(narrowTheirs)) << i;
        ASSERT_EQ(UniformFloat(narrowOurs, -1.0f, 1.0f), side(narrowTheirs)) << i;
    }
}
#endif
