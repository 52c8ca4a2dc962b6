/*
 * Breaks styled characters into lines, measures them and assigns pen points. Generate runs
 * BreakLines first, then Measure on each line, because vertical alignment needs the summed height
 * before the first baseline can be set. Lines are index ranges into the character list, so that
 * list must stay unchanged throughout. Characters outside the rectangle are still returned.
 */
#include "engine/ui/TextGenerator.h"

#include "engine/ui/Font.h"

#include <algorithm>

namespace engine {

namespace {

struct Line {
    size_t begin = 0, end = 0; // [begin, end) into the characters
    float width = 0;
    float height = 0;
    float ascent = 0;
};

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t';
}

float AdvanceOf(const Font& font, const std::vector<StyledChar>& chars, size_t i) {
    float a = font.Advance(chars[i].codepoint, chars[i].size);
    // Kerning pairs a character with the one before it; a preceding line break forms no pair.
    if (i > 0 && chars[i - 1].codepoint != U'\n')
        a += font.Kerning(chars[i - 1].codepoint, chars[i].codepoint, chars[i].size);
    return a;
}

/// Width of [begin, end) without trailing spaces.
float WidthOf(const Font& font, const std::vector<StyledChar>& chars, size_t begin, size_t end) {
    while (end > begin && IsSpace(chars[end - 1].codepoint))
        --end;
    float w = 0;
    for (size_t i = begin; i < end; ++i)
        w += AdvanceOf(font, chars, i);
    return w;
}

/// Splits into lines: at '\n', and (when wrapping) before the word that would cross maxWidth.
std::vector<Line> BreakLines(const Font& font, const std::vector<StyledChar>& chars, bool wrap,
                             float maxWidth) {
    std::vector<Line> lines;
    size_t start = 0, lastBreak = 0;
    float width = 0;
    for (size_t i = 0; i <= chars.size(); ++i) {
        if (i == chars.size() || chars[i].codepoint == U'\n') {
            // The newline itself belongs to no line: "a\n" gives [0,1) and an empty [2,2).
            lines.push_back({start, i});
            start = lastBreak = i + 1;
            width = 0;
            continue;
        }
        if (IsSpace(chars[i].codepoint)) lastBreak = i + 1;
        width += AdvanceOf(font, chars, i);
        // A space may run past the edge, and a line keeps at least one character, so a rectangle
        // narrower than a glyph still makes progress.
        if (!wrap || width <= maxWidth || IsSpace(chars[i].codepoint) || i == start) continue;
        // Break before the current word, or inside it when the word alone is too long.
        size_t cut = lastBreak > start ? lastBreak : i;
        lines.push_back({start, cut});
        start = lastBreak = cut;
        while (start < chars.size() && IsSpace(chars[start].codepoint))
            ++start;
        lastBreak = start;
        // With 10-unit characters and a limit of 35, "aa bb" overflows at the first b (40): the
        // line [0,3) is cut and width restarts at 10, since that b is already on the new line.
        width = WidthOf(font, chars, start, i + 1);
    }
    return lines;
}

void Measure(const Font& font, const std::vector<StyledChar>& chars, float lineSpacing, Line& line) {
    line.width = WidthOf(font, chars, line.begin, line.end);
    float size = 0;
    for (size_t i = line.begin; i < line.end; ++i)
        size = std::max(size, chars[i].size);
    if (size == 0 && line.begin > 0) size = chars[line.begin - 1].size; // an empty line keeps its height
    // A blank first line has no predecessor and borrows the first character's size.
    if (size == 0 && !chars.empty()) size = chars.front().size;
    line.height = font.LineHeight(size) * lineSpacing;
    line.ascent = font.Ascent(size);
}

} // namespace

std::vector<PlacedChar> TextGenerator::Generate(const Font& font, const std::vector<StyledChar>& chars,
                                                const TextSettings& s) {
    std::vector<PlacedChar> out;
    if (chars.empty()) return out;
    std::vector<Line> lines = BreakLines(font, chars, s.wrap, s.rect.width);
    float total = 0;
    for (Line& l : lines) {
        Measure(font, chars, s.lineSpacing, l);
        total += l.height;
    }
    int a = static_cast<int>(s.alignment);
    // The enum value encodes row and column: MiddleRight is 5, giving row 1 and column 2.
    int vertical = a / 3, horizontal = a % 3;
    // y points up, so top starts high and falls line by line; lower alignment starts one block
    // height above yMin.
    float top = vertical == 0   ? s.rect.yMax()
                : vertical == 1 ? s.rect.center().y + total * 0.5f
                                : s.rect.yMin() + total;
    for (const Line& l : lines) {
        float x = horizontal == 0   ? s.rect.xMin()
                  : horizontal == 1 ? s.rect.center().x - l.width * 0.5f
                                    : s.rect.xMax() - l.width;
        float baseline = top - l.ascent;
        for (size_t i = l.begin; i < l.end; ++i) {
            if (i > l.begin) x += font.Kerning(chars[i - 1].codepoint, chars[i].codepoint, chars[i].size);
            // Spaces are dropped from the output but still move x.
            if (!IsSpace(chars[i].codepoint)) out.push_back({chars[i], {x, baseline}});
            x += font.Advance(chars[i].codepoint, chars[i].size);
        }
        top -= l.height;
    }
    return out;
}

} // namespace engine
