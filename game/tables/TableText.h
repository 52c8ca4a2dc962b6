// Text helpers of the table reader: white-space trimming on UTF-8 (the Unicode
// spaces included), cleaning of what an editor may leave in a file, and the
// number and name forms a cell may hold.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class TableText {
public:
    /// Byte length of the Unicode white-space character that starts `s`, 0 when none.
    static size_t SpaceAt(std::string_view s);
    /// Byte length of the Unicode white-space character that ends `s`, 0 when none.
    static size_t SpaceBefore(std::string_view s);
    /// `s` without Unicode white space at either end (a view into `s`).
    /// A cell as an error line quotes it: whole up to kExcerptLength bytes, else its first
    /// bytes (cut between characters) and its size, so that a huge cell makes a short line.
    static std::string Excerpt(std::string_view cell);
    static constexpr size_t kExcerptLength = 64;
    static std::string_view Trim(std::string_view s);

    /// Cuts `s` at every `separator`, keeping empty pieces ("a;;b" gives three).
    static std::vector<std::string_view> Split(std::string_view s, char separator);

    /// `text` without a leading byte-order mark (the encoding signature of UTF-8 files).
    static std::string_view WithoutBom(std::string_view text);
    /// True when `text` is well-formed UTF-8.
    static bool IsValidUtf8(std::string_view text);
    /// `text` with every ill-formed UTF-8 sequence replaced by U+FFFD, as a decoder does.
    static std::string ToValidUtf8(std::string_view text);

    /// Decimal integer with an optional sign and white space around it; false when it
    /// does not parse or is out of range.
    static bool ParseInt32(std::string_view s, int32_t& out);
    static bool ParseInt64(std::string_view s, int64_t& out);
    /// Decimal floating-point number ("1.5", "-2", "3e2") with white space around it;
    /// false when it does not parse, is out of range or is not finite.
    static bool ParseFloat(std::string_view s, float& out);

    /// Equality ignoring ASCII letter case (names of values and "True"/"False" are ASCII).
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    /// "True" or "False" in any letter case; false when it is neither.
    static bool ParseBool(std::string_view s, bool& out);
};

} // namespace game
