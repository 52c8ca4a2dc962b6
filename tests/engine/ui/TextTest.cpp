/*
 * Follows label text from markup to drawn quads: parsing into styled characters, layout into pen
 * positions inside a rectangle, and quads that take their texture from a font's atlas. The parser
 * test needs no engine; the others share a fixture that puts the label font into a temporary asset
 * folder and builds a canvas with one label on request. Font files are added or removed before the
 * label is made, and the outcome is read from the placed characters, the quads and the error log.
 */
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

#include <filesystem>

using namespace engine;
using namespace testsupport;

namespace {

class TextTest : public EngineFixture {
protected:
    // Only the bold label font is copied. Tests that need Chinese glyphs add the fallback font
    // themselves, and the missing-font test deletes this one again.
    void SetUp() override {
        EngineFixture::SetUp();
        std::filesystem::create_directories(assets.Path() / "Fonts");
        std::filesystem::copy_file(std::filesystem::path(LIFTSHOT_ASSET_DIR) / "Fonts/DejaVuSans-Bold.ttf",
                                   assets.Path() / "Fonts/DejaVuSans-Bold.ttf");
    }
    // Each call builds a new canvas, so labels from earlier calls stay in the scene. The numeric
    // checks below depend on font size 20 and on the centred rectangle.
    Text* MakeLabel(const std::string& s, TextAnchor a = TextAnchor::UpperLeft, Vector2 size = {400, 100}) {
        GameObject* canvas = MakeCanvas("Canvas");
        Text* t = MakeRect(canvas, "Label", {0.5f, 0.5f}, size)->AddComponent<Text>();
        t->text = s;
        t->fontSize = 20;
        t->alignment = a;
        return t;
    }
    // Joins the codepoints in layout order. Spaces get no placed character, so they are absent
    // here too.
    static std::u32string Visible(const std::vector<PlacedChar>& chars) {
        std::u32string out;
        for (const auto& c : chars)
            out.push_back(c.style.codepoint);
        return out;
    }
};

} // namespace

TEST(RichTextTest, MarkupColoursRunsAndIsNotShownAsText) {
    const Color base = Color::White();
    struct Case {
        const char* text;
        const char* visible;
    } cases[] = {
        {"<color=#FF0000>5</color>/10", "5/10"},
        {"a<color=#00ff0080>b<size=30>c</size></color>d", "abcd"},
        {"<b>Bold</b> <i>it</i>", "Bold it"},
        {"<color=red>x</color>", "x"},
        // Not markup: kept literally.
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"<colour=#FF0000>x", "<colour=#FF0000>x"},
        {"x</color>", "x</color>"},
        {"<color=#FF0000>open", "open"},
    };
    // A tag is removed only when it is well formed: a bad hex digit, an unknown tag name or a
    // closing tag with nothing open stays in the text. If an opening tag is kept literally, so is
    // its closing tag, as in the #GG0000 case. An opening tag that is never closed still counts as
    // markup.
    for (const Case& c : cases)
        EXPECT_EQ(RichText::StripTags(c.text), c.visible) << c.text;

    auto chars = RichText::Parse("a<color=#FF0000>b</color>c", base, 14);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].color, base);
    // Six hex digits carry no alpha, so the run is opaque; the closing tag then brings the base
    // colour back for 'c'.
    EXPECT_EQ(chars[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(chars[2].color, base);
    auto plain = RichText::Parse("<b>x</b>", base, 14, false);
    // The count includes the tags: 3 for the opening one, 1 for x and 4 for the closing one make
    // 8.
    EXPECT_EQ(plain.size(), 8u) << "with rich text off every character is literal";
}

TEST_F(TextTest, LabelsLayOutOnlyVisibleCharactersInTheirRunColours) {
    Text* t = MakeLabel("Gold <color=#FFCC00>120</color>");
    auto* rt = t->GetComponent<RectTransform>();
    auto placed = t->Layout(rt->rect());
    EXPECT_EQ(Visible(placed), U"Gold120");
    // With the space left out, index 4 is the '1' of 120. Its colour FFCC00 has CC = 204 as green,
    // and 204 / 255 = 0.8.
    EXPECT_EQ(placed[4].style.color, Color(1, 0.8f, 0, 1));
    EXPECT_EQ(placed[0].style.color, t->color);
    EXPECT_EQ(t->VisibleText(), "Gold 120");
}

TEST_F(TextTest, AlignmentPlacesLinesInTheRectangle) {
    // Rectangle 400 x 100 centred on the label's pivot: x -200..200, y -50..50.
    struct Case {
        TextAnchor anchor;
        int column; // -1 left, 0 centre, 1 right
        int row;    // 1 top, 0 middle, -1 bottom
    } cases[] = {{TextAnchor::UpperLeft, -1, 1},
                 {TextAnchor::MiddleCenter, 0, 0},
                 {TextAnchor::LowerRight, 1, -1},
                 {TextAnchor::UpperCenter, 0, 1}};
    for (const Case& c : cases) {
        Text* t = MakeLabel("Next", c.anchor);
        Rect r = t->GetComponent<RectTransform>()->rect();
        auto placed = t->Layout(r);
        ASSERT_EQ(placed.size(), 4u);
        float left = placed.front().pen.x, baseline = placed.front().pen.y;
        // A pen position is where a character starts, so the line's right end is the last pen plus
        // the advance of its 't' at size 20.
        float right = placed.back().pen.x + t->ResolvedFont()->Advance(U't', 20);
        float mid = (left + right) * 0.5f;
        // This is the distance from the wanted place, so 0 is a perfect fit: the left end against
        // -200, the midpoint against 0 or the right end against 200.
        float expectX = c.column < 0 ? left - -200 : c.column == 0 ? mid : right - 200;
        EXPECT_NEAR(expectX, 0, 1.0f) << "column " << c.column;
        // y grows upward and pen.y is the baseline, not the middle of the line, so the row checks
        // use loose bounds instead of exact heights.
        if (c.row > 0) {
            EXPECT_GT(baseline, 20);
        } else if (c.row == 0) {
            EXPECT_NEAR(baseline, 0, 10);
        } else {
            EXPECT_LT(baseline, -35);
        }
    }
}

TEST_F(TextTest, LongTextWrapsAtTheRectangleWidth) {
    Text* t = MakeLabel("one two three four five six seven", TextAnchor::UpperLeft, {120, 300});
    auto placed = t->Layout(t->GetComponent<RectTransform>()->rect());
    float top = placed.front().pen.y;
    int lines = 1;
    // A drop of more than 1 in pen.y between neighbouring characters counts as a new line; smaller
    // differences stay within the same line.
    for (size_t i = 1; i < placed.size(); ++i)
        if (placed[i].pen.y < placed[i - 1].pen.y - 1) ++lines;
    EXPECT_GE(lines, 3);
    // The rectangle is 120 wide and centred, so its right edge lies at x = 60.
    for (const PlacedChar& c : placed)
        EXPECT_LE(c.pen.x, 60.0f) << "no character starts past the right edge";
    EXPECT_LT(placed.back().pen.y, top);
}

TEST_F(TextTest, AMissingFontIsOneErrorAndDrawsNothing) {
    std::filesystem::remove(assets.Path() / "Fonts/DejaVuSans-Bold.ttf");
    Text* t = MakeLabel("Hello");
    UIQuadList quads;
    for (const UICanvasFrame& f : UILayout::Build())
        for (const UIElement& e : f.elements)
            UILayout::EmitQuads(e, 1, quads);
    // The second pass stands for another frame: without it, an error logged on each pass would
    // also give a count of 1.
    for (const UICanvasFrame& f : UILayout::Build())
        for (const UIElement& e : f.elements)
            UILayout::EmitQuads(e, 1, quads);
    EXPECT_TRUE(quads.empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "No font at Fonts/DejaVuSans-Bold under the asset folder: text labels draw nothing"));
    (void)t;
}

// Chinese beside Latin letters: the label's font lacks the Chinese characters, so they are
// measured and drawn from the fallback font (from its atlas); the Latin ones stay in the
// label's font. Without the fallback font the Chinese characters draw nothing, said once.
TEST_F(TextTest, CharactersTheFontLacksAreDrawnFromTheFallbackFont) {
    std::filesystem::copy_file(std::filesystem::path(LIFTSHOT_ASSET_DIR) / "Fonts/WenQuanYiMicroHei.ttf",
                               assets.Path() / "Fonts/WenQuanYiMicroHei.ttf");
    Text* t = MakeLabel("A中文");
    UIQuadList quads;
    t->PopulateMesh(quads, t->GetComponent<RectTransform>()->rect(), 1);
    ASSERT_EQ(quads.size(), 3u) << "every character has a glyph";
    std::shared_ptr<Font> latin = t->ResolvedFont();
    ASSERT_TRUE(latin->Fallback());
    // The texture shows which font drew a quad, and quads come in text order: 'A' first, then the
    // two Chinese characters.
    EXPECT_EQ(quads[0].texture, latin->atlas());
    EXPECT_EQ(quads[1].texture, latin->Fallback()->atlas());
    EXPECT_EQ(quads[2].texture, latin->Fallback()->atlas());
    auto placed = t->Layout(t->GetComponent<RectTransform>()->rect());
    ASSERT_EQ(placed.size(), 3u);
    // The step between two neighbouring pens is the first one's advance, and one em at font size
    // 20 is 20.
    EXPECT_NEAR(placed[2].pen.x - placed[1].pen.x, 20, 1) << "a Chinese character is one em wide";
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(TextTest, WithoutTheFallbackFontTheCharactersItWouldDrawAreLeftOutOnce) {
    Text* t = MakeLabel("A中");
    UIQuadList quads;
    t->PopulateMesh(quads, t->GetComponent<RectTransform>()->rect(), 1);
    t->PopulateMesh(quads, t->GetComponent<RectTransform>()->rect(), 1);
    // Both calls append to the same list: each adds one quad for 'A' and none for the Chinese
    // character, while the error is still logged just once.
    EXPECT_EQ(quads.size(), 2u) << "the Latin letter, twice";
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Has(LogLevel::Error, "No font at Fonts/WenQuanYiMicroHei under the asset folder: characters "
                                         "the label's font lacks draw nothing"));
}
