/*
 * Turns UTF-8 text with simple markup into a flat list of code points, each carrying its own
 * colour, size and boldness. Parse decodes the text first, then walks it with a stack of styles
 * whose bottom entry is the base style. ReadTag recognises a tag and Open applies it to a copy of
 * the current style; what either of them rejects comes out as ordinary text.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a stray continuation
        // byte or an invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte. For E2 82 AC that is 0xE2 & 0x0F = 2, and the
        // next bytes add 0x02 and 0x2C, giving 0x20AC.
        char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        // After a bad continuation byte only the lead is skipped, so a valid character that starts
        // inside the broken sequence is still found.
        i += ok ? len : 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t cp : text) {
        // The value picks the shortest form that holds it: 0xE9 needs two bytes and becomes C3 A9.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    Color color;
};

// ParseColor compares these names exactly, in lower case. Here green is half bright and lime is
// the full one.
constexpr NamedColor kNames[] = {
    {"black", {0, 0, 0, 1}},      {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},   {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},     {"cyan", {0, 1, 1, 1}},          {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},    {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.65f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.65f, 0.16f, 0.16f, 1}},
};

/// One recognised tag: an opening tag with its value, or a closing tag.
struct Tag {
    std::u32string name;
    std::string value;
    bool closing = false;
    size_t length = 0; // code points from '<' to '>' inclusive
};

std::optional<Tag> ReadTag(const std::u32string& s, size_t at) {
    // Takes the first '>' after the '<'. In "a < b <b>" the first try reads the name " b <b",
    // which is unknown, so that '<' stays text and the second one is read as a tag.
    size_t end = s.find(U'>', at);
    if (end == std::u32string::npos) return std::nullopt;
    std::u32string body = s.substr(at + 1, end - at - 1);
    Tag t;
    t.length = end - at + 1;
    if (!body.empty() && body[0] == U'/') {
        t.closing = true;
        body.erase(0, 1);
    }
    size_t eq = body.find(U'=');
    t.name = body.substr(0, eq);
    if (eq != std::u32string::npos) t.value = EncodeUtf8(body.substr(eq + 1));
    if (t.closing && eq != std::u32string::npos) return std::nullopt;
    static const std::u32string known[] = {U"color", U"size", U"b", U"i"};
    bool isKnown = false;
    for (const auto& k : known)
        isKnown = isKnown || t.name == k;
    if (!isKnown) return std::nullopt;
    bool needsValue = t.name == U"color" || t.name == U"size";
    // An opening color or size must have '=', while b and i must not.
    if (!t.closing && needsValue != (eq != std::u32string::npos)) return std::nullopt;
    return t;
}

struct Style {
    // The name a closing tag must match to end this level.
    std::u32string tag;
    Color color;
    float size;
    bool bold;
};

/// Applies an opening tag to the style; false when its value is malformed.
bool Open(const Tag& t, Style& s) {
    if (t.name == U"color") return RichText::ParseColor(t.value, s.color);
    if (t.name == U"size") {
        float v = 0;
        auto r = std::from_chars(t.value.data(), t.value.data() + t.value.size(), v);
        // The whole value must be a number above zero: "12px" stops before its end and is
        // rejected.
        if (r.ec != std::errc() || r.ptr != t.value.data() + t.value.size() || v <= 0) return false;
        s.size = v;
        return true;
    }
    if (t.name == U"b") s.bold = true;
    return true;
}

} // namespace

bool RichText::ParseColor(std::string_view v, Color& out) {
    // The length check matters for a lone quote, which is both front and back.
    if (!v.empty() && v.front() == '"' && v.back() == '"' && v.size() >= 2) v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        float ch[4] = {1, 1, 1, 1};
        // Each pair of digits fills one channel: #FF8000 gives 1, 128/255 and 0, and alpha keeps
        // its 1 in the six-digit form.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            int hi = HexDigit(v[i + 1]), lo = i + 2 < v.size() ? HexDigit(v[i + 2]) : -1;
            if (hi < 0 || lo < 0) return false;
            ch[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        out = Color(ch[0], ch[1], ch[2], ch[3]);
        return true;
    }
    for (const NamedColor& n : kNames) {
        if (v == n.name) {
            out = n.color;
            return true;
        }
    }
    return false;
}

std::vector<StyledChar> RichText::Parse(std::string_view text, Color baseColor, float baseSize, bool rich) {
    std::u32string s = DecodeUtf8(text);
    std::vector<StyledChar> out;
    std::vector<Style> stack{{U"", baseColor, baseSize, false}};
    for (size_t i = 0; i < s.size();) {
        if (rich && s[i] == U'<') {
            if (std::optional<Tag> t = ReadTag(s, i)) {
                // Only the innermost open tag can be closed: with i opened inside b, a closing b
                // stays visible as text. The size check keeps the base style on the stack.
                if (t->closing && stack.size() > 1 && stack.back().tag == t->name) {
                    stack.pop_back();
                    i += t->length;
                    continue;
                }
                // Working on a copy lets nested tags add up, and a rejected value leaves the
                // current style untouched.
                Style next = stack.back();
                next.tag = t->name;
                if (!t->closing && Open(*t, next)) {
                    stack.push_back(next);
                    i += t->length;
                    continue;
                }
            }
        }
        const Style& st = stack.back();
        out.push_back({s[i], st.color, st.size, st.bold});
        ++i;
    }
    return out;
}

std::string RichText::StripTags(std::string_view text) {
    std::u32string visible;
    // The colour and size passed to Parse do not matter, since only the code points are read back.
    for (const StyledChar& c : Parse(text, Color::White(), 1))
        visible.push_back(c.codepoint);
    return EncodeUtf8(visible);
}

} // namespace engine
