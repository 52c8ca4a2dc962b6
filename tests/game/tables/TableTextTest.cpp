// Trimming and cleaning of table text: every white space an editor can put around
// a cell goes, nothing else does, and ill-formed UTF-8 never reaches a cell raw.
#include "game/tables/TableText.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The name goes straight into the gtest case name through the generator below, so it must be
// unique and made of letters, digits and underscores. Both strings are built from literals, so an
// embedded NUL would cut them short.
struct TrimCase {
    const char* name;
    std::string text;
    std::string trimmed;
};

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

// Comparing whole strings covers both directions at once: a space left on the ends and a byte
// wrongly removed both fail.
TEST_P(TrimTest, TrimsUnicodeSpaceAtBothEndsOnly) {
    EXPECT_EQ(TableText::Trim(GetParam().text), GetParam().trimmed);
}

// A hex escape takes as many hex digits as follow it, so the literal is split before the 7:
// written together, \xA07 would be one escape too large for a char. The cases also pin the edges
// of the space set: U+200A (E2 80 8A) goes, while U+200B (E2 80 8B), one code point later, stays.
// A lone C2, the first byte of a no-break space, stays too, so spaces must be matched as whole
// sequences.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimTest,
    ::testing::Values(TrimCase{"AsciiSpaceTabCrLf", " \t\r\n\v\fa b\r\n", "a b"},
                      TrimCase{"NoBreakSpace", "\xC2\xA0" "7\xC2\xA0", "7"},
                      TrimCase{"NextLine", "\xC2\x85x", "x"},
                      TrimCase{"IdeographicSpace", "\xE3\x80\x80金币\xE3\x80\x80", "金币"},
                      TrimCase{"EnQuadToHairSpace", "\xE2\x80\x80\xE2\x80\x8Ax\xE2\x80\x8A", "x"},
                      TrimCase{"LineAndParagraphSeparator", "\xE2\x80\xA8x\xE2\x80\xA9", "x"},
                      TrimCase{"NarrowNbspMathSpaceOgham", "\xE2\x80\xAF\xE2\x81\x9F\xE1\x9A\x80x", "x"},
                      TrimCase{"InnerSpaceKept", "a\xC2\xA0 b", "a\xC2\xA0 b"},
                      TrimCase{"ZeroWidthSpaceIsNotSpace", "\xE2\x80\x8Bx", "\xE2\x80\x8Bx"},
                      TrimCase{"ByteOrderMarkIsNotSpace", "\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},
                      TrimCase{"LoneLeadByteOfNbspKept", "x\xC2", "x\xC2"},
                      TrimCase{"TruncatedThreeByteSpaceKept", "\xE3\x80x", "\xE3\x80x"},
                      TrimCase{"OnlySpace", " \xC2\xA0\r", ""}, TrimCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The number of replacements depends on where a sequence stops being possible. E2 82 is a good
// start of a three-byte character, so it becomes one replacement when x follows. C0 can't start
// anything, and A0 can't follow ED, so there each byte is replaced on its own: two for C0 AF,
// three for ED A0 80.
TEST(TableTextUtf8, IllFormedSequencesBecomeReplacementCharacters) {
    struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"\xFF", "\xEF\xBF\xBD"},
        {"a\xC3", "a\xEF\xBF\xBD"},                   // truncated at the end
        {"\xE2\x82x", "\xEF\xBF\xBDx"},                // truncated in the middle: one replacement
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},      // overlong
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // above U+10FFFF
        {"\xF0\x9F\x8E\x88", "\xF0\x9F\x8E\x88"},      // a balloon stays
    };
    for (const auto& c : cases) {
        // The table needs no separate flag for validity: text is well formed exactly when
        // conversion leaves it unchanged.
        EXPECT_EQ(TableText::IsValidUtf8(c.in), c.in == c.out) << c.in;
        EXPECT_EQ(TableText::ToValidUtf8(c.in), c.out) << c.in;
    }
}

TEST(TableTextNumbers, IntegersTakeSignAndSurroundingSpaceOnly) {
    struct {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {{"7", true, 7},         {" 7 ", true, 7},      {"+7", true, 7},
                 {"-7", true, -7},       {"\xC2\xA0" "7", true, 7}, {"12abc", false, 0},
                 {"3.5", false, 0},      {"", false, 0},        {"+", false, 0},
                 {"+-1", false, 0},      {"2147483647", true, 2147483647},
                 {"2147483648", false, 0}, {"0x10", false, 0}};
    for (const auto& c : cases) {
        // Starting from 0 in each round keeps a value parsed for one case from satisfying the
        // next.
        int32_t v = 0;
        EXPECT_EQ(TableText::ParseInt32(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    // One more than the int32_t maximum: the table above expects ParseInt32 to refuse this text,
    // and the 64-bit parser must take it.
    int64_t big = 0;
    EXPECT_TRUE(TableText::ParseInt64("2147483648", big));
    EXPECT_EQ(big, 2147483648LL);
}

TEST(TableTextNumbers, FloatsAreFiniteDecimals) {
    float v = 0;
    EXPECT_TRUE(TableText::ParseFloat(" 1.5 ", v));
    EXPECT_FLOAT_EQ(v, 1.5f);
    EXPECT_TRUE(TableText::ParseFloat("-3e2", v));
    EXPECT_FLOAT_EQ(v, -300.f);
    // The C library's strtof accepts "inf" and "nan", so the parser has to be stricter than that.
    // 1e99 is a proper decimal but lies beyond the float maximum of about 3.4e38.
    for (const char* bad : {"", "abc", "1.5x", "inf", "nan", "1e99"}) EXPECT_FALSE(TableText::ParseFloat(bad, v)) << bad;
}

} // namespace
} // namespace game
