// RichText: reads the markup of text labels. <color=#RRGGBB> (or #RRGGBBAA, or a colour
// name such as red) ... </color> colours a run, <size=N> ... </size> sizes it, <b> and <i>
// are accepted; tags nest. Anything that is not a well-formed tag, or a closing tag that
// does not match the open one, is kept as literal text.
#pragma once

#include "engine/core/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct StyledChar {
    char32_t codepoint = 0;
    Color color;
    float size = 0;
    bool bold = false;
};

class RichText {
public:
    /// The visible characters of UTF-8 `text` with their colour and size. With `rich` false
    /// every character is literal.
    static std::vector<StyledChar> Parse(std::string_view text, Color baseColor, float baseSize,
                                         bool rich = true);
    /// The visible text without its markup (UTF-8).
    static std::string StripTags(std::string_view text);
    /// Reads "#RRGGBB", "#RRGGBBAA" or a colour name.
    static bool ParseColor(std::string_view value, Color& out);
};

/// UTF-8 to code points; a malformed byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

} // namespace engine
