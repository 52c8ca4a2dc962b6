/*
 * Turns text into a JSON document and single JSON values into C++ values. Parse reports failure
 * through its return value and optional error text, while the typed reads throw ContentError
 * through Expected. Float and Int check the kind first and the range second, so that the message
 * tells a wrong type from a number that does not fit.
 */
#include "engine/core/ContentJson.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;

// Not derived from json::exception, so Parse can tell excess depth from bad syntax by the catch it
// lands in.
struct TooDeep {};

[[noreturn]] void Expected(const std::string& what, const char* expected) {
    throw ContentError(what + " must be " + expected);
}

} // namespace

std::optional<json> ContentJson::Parse(std::string_view text, std::string* error) {
    // The callback sees every value as it opens, so the parse stops at the first level too
    // many, before the deep part of the document is ever built.
    const json::parser_callback_t bound = [](int depth, json::parse_event_t, json&) {
        // Only a throw ends the parse here: returning false would discard the value and read on.
        if (depth > kMaxDepth) throw TooDeep{};
        return true;
    };
    try {
        return json::parse(text, bound);
    } catch (const TooDeep&) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
    } catch (const json::exception& e) {
        if (error) *error = std::string("malformed JSON: ") + e.what();
    }
    return std::nullopt;
}

std::string ContentJson::Quote(std::string_view text) {
    std::string quoted = "\"";
    if (text.size() <= kQuoteLength) return quoted.append(text).append("\"");
    // Cut on a character boundary, so that the line stays valid UTF-8.
    size_t cut = kQuoteLength;
    // Continuation bytes look like 10xxxxxx. If a two-byte character fills bytes 39 and 40, the
    // cut moves from 40 to 39 and the character is left out whole.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return quoted.append(text.substr(0, cut))
        .append("...\" (")
        .append(std::to_string(text.size()))
        .append(" bytes)");
}

bool ContentJson::IsFloat(const json& v) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Compared as a double, before any narrowing: 1e39 is finite as a double but too large for a
    // float.
    return std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max();
}

bool ContentJson::IsInt(const json& v) {
    // Unsigned values are tested first, in their own type: read as int64_t, 18446744073709551615
    // would become -1 and pass the range test below.
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (v.is_number_integer()) {
        const int64_t i = v.get<int64_t>();
        return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    }
    // Numbers stored as floating point end here, so 3.0 is refused even though its value is whole.
    return false;
}

float ContentJson::Float(const json& v, const std::string& what) {
    if (!v.is_number()) Expected(what, "a number");
    if (!IsFloat(v)) Expected(what, "a number within the range of a float");
    return static_cast<float>(v.get<double>());
}

int ContentJson::Int(const json& v, const std::string& what) {
    if (!v.is_number_integer()) Expected(what, "a whole number");
    if (!IsInt(v)) Expected(what, "a whole number within the range of an int");
    return static_cast<int>(v.get<int64_t>());
}

bool ContentJson::Bool(const json& v, const std::string& what) {
    if (!v.is_boolean()) Expected(what, "true or false");
    return v.get<bool>();
}

std::string ContentJson::Text(const json& v, const std::string& what) {
    if (!v.is_string()) Expected(what, "a text");
    return v.get<std::string>();
}

// Returns a reference to the argument itself, so the document must outlive its use.
const json& ContentJson::List(const json& v, const std::string& what) {
    if (!v.is_array()) Expected(what, "a list");
    return v;
}

const json& ContentJson::Object(const json& v, const std::string& what) {
    if (!v.is_object()) Expected(what, "an object");
    return v;
}

} // namespace engine
