/*
 * Works on raw UTF-8 bytes in string views, so trimming and splitting return slices of the
 * caller's buffer. White space is matched by byte pattern from either end, and one sequence
 * decoder serves both validation and repair. The number parsers trim, drop one plus sign, let
 * from_chars read and accept only a fully consumed text. An output argument is written on success
 * alone.
 */
#include "game/tables/TableText.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace game {
namespace {

using Byte = unsigned char;

// A plain char may be signed, and 0xE2 would then compare as a negative number, so bytes are read
// unsigned.
Byte At(std::string_view s, size_t i) { return static_cast<Byte>(s[i]); }

// The three-byte white-space characters all start with E1, E2 or E3:
// U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
bool IsSpace3(Byte a, Byte b, Byte c) {
    if (a == 0xE1) return b == 0x9A && c == 0x80;
    if (a == 0xE2 && b == 0x80) return c <= 0x8A ? c >= 0x80 : (c == 0xA8 || c == 0xA9 || c == 0xAF);
    if (a == 0xE2) return b == 0x81 && c == 0x9F;
    return a == 0xE3 && b == 0x80 && c == 0x80;
}

// U+0085 (next line) and U+00A0 (no-break space).
bool IsSpace2(Byte a, Byte b) { return a == 0xC2 && (b == 0x85 || b == 0xA0); }

bool IsSpace1(Byte a) { return a == 0x20 || (a >= 0x09 && a <= 0x0D); }

// Length of the well-formed UTF-8 sequence at s[i], or 0 with `bad` set to the
// length of its ill-formed prefix (at least 1), which one U+FFFD replaces.
size_t SequenceAt(std::string_view s, size_t i, size_t& bad) {
    const Byte b0 = At(s, i);
    if (b0 < 0x80) return 1;
    size_t need = 0;
    // This is the usual range of a continuation byte. Some lead bytes narrow it for the second
    // byte only: E0 and F0 raise the low end to shut out overlong forms, ED lowers the high end to
    // shut out surrogates, and F4 stops at U+10FFFF.
    Byte lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) need = 1;
    else if (b0 == 0xE0) need = 2, lo = 0xA0;
    else if (b0 == 0xED) need = 2, hi = 0x9F;
    else if (b0 >= 0xE1 && b0 <= 0xEF) need = 2;
    else if (b0 == 0xF0) need = 3, lo = 0x90;
    else if (b0 >= 0xF1 && b0 <= 0xF3) need = 3;
    else if (b0 == 0xF4) need = 3, hi = 0x8F;
    // E2 82 41 fails at k = 2, so `bad` is 2 and the caller resumes at 41, which survives as a
    // letter. A sequence cut off by the end of the text fails through the size test.
    for (size_t k = 1; k <= need; ++k) {
        const bool inRange = i + k < s.size() && At(s, i + k) >= lo && At(s, i + k) <= hi;
        if (!inRange) {
            bad = k;
            return 0;
        }
        lo = 0x80, hi = 0xBF;
    }
    // Still 0 for a stray continuation byte, C0, C1, or F5 and above: the loop did not run, so the
    // byte is rejected here.
    if (need == 0) {
        bad = 1;
        return 0;
    }
    return need + 1;
}

template <class Int>
bool ParseInteger(std::string_view s, Int& out) {
    s = TableText::Trim(s);
    // from_chars takes a minus but no plus, so one plus is dropped by hand. The check after it
    // keeps "+-5" from being read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    Int value{};
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    // Stopping early means trailing characters, as in "12a"; a value too large for Int comes back
    // as an error code.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = value;
    return true;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

} // namespace

size_t TableText::SpaceAt(std::string_view s) {
    if (s.empty()) return 0;
    if (IsSpace1(At(s, 0))) return 1;
    if (s.size() >= 2 && IsSpace2(At(s, 0), At(s, 1))) return 2;
    if (s.size() >= 3 && IsSpace3(At(s, 0), At(s, 1), At(s, 2))) return 3;
    return 0;
}

// In well-formed UTF-8, C2 and E1 to E3 occur only as lead bytes, so a match made from the end
// cannot start inside another character.
size_t TableText::SpaceBefore(std::string_view s) {
    const size_t n = s.size();
    if (n == 0) return 0;
    if (IsSpace1(At(s, n - 1))) return 1;
    if (n >= 2 && IsSpace2(At(s, n - 2), At(s, n - 1))) return 2;
    if (n >= 3 && IsSpace3(At(s, n - 3), At(s, n - 2), At(s, n - 1))) return 3;
    return 0;
}

std::string_view TableText::Trim(std::string_view s) {
    while (size_t k = SpaceAt(s)) s.remove_prefix(k);
    while (size_t k = SpaceBefore(s)) s.remove_suffix(k);
    return s;
}

std::vector<std::string_view> TableText::Split(std::string_view s, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t at = s.find(separator, start);
        if (at == std::string_view::npos) break;
        pieces.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    // Runs even when `start` equals the size, so "a;" gives "a" and an empty piece, and an empty
    // text gives one empty piece.
    pieces.push_back(s.substr(start));
    return pieces;
}

std::string_view TableText::WithoutBom(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    return text;
}

bool TableText::IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        if (At(text, i) < 0x80) {
            ++i;
            continue;
        }
        size_t bad = 0;
        const size_t len = SequenceAt(text, i, bad);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string TableText::ToValidUtf8(std::string_view text) {
    std::string out;
    // A three-byte replacement can stand for a single bad byte, so the result may outgrow the
    // input; the reserve is only a starting size.
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size();) {
        size_t bad = 0;
        const size_t len = SequenceAt(text, i, bad);
        if (len == 0) {
            out += "\xEF\xBF\xBD";
            i += bad;
        } else {
            out.append(text.substr(i, len));
            i += len;
        }
    }
    return out;
}

bool TableText::ParseInt32(std::string_view s, int32_t& out) { return ParseInteger(s, out); }
bool TableText::ParseInt64(std::string_view s, int64_t& out) { return ParseInteger(s, out); }

bool TableText::ParseFloat(std::string_view s, float& out) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which the finite test turns away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool TableText::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool TableText::ParseBool(std::string_view s, bool& out) {
    s = Trim(s);
    if (EqualsIgnoreCase(s, "True")) out = true;
    else if (EqualsIgnoreCase(s, "False")) out = false;
    else return false;
    return true;
}

std::string TableText::Excerpt(std::string_view cell) {
    if (cell.size() <= kExcerptLength) return std::string(cell);
    // Backs up over continuation bytes: if byte 64 is the third of a character begun at 62, the
    // cut moves to 62 and that character is left out whole.
    size_t cut = kExcerptLength;
    while (cut > 0 && (static_cast<unsigned char>(cell[cut]) & 0xC0) == 0x80) --cut;
    return std::string(cell.substr(0, cut)) + "...(" + std::to_string(cell.size()) + " bytes)";
}

} // namespace game
