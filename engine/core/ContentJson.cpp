#include "engine/core/ContentJson.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;


[[noreturn]] void Expected(const std::string& what, const char* expected) {
    throw ContentError(what + " must be " + expected);
}

} // namespace

namespace {

// The bounds of a document, checked on its text before it is parsed: one pass that counts
// nesting and values (commas and openings outside texts), so that neither a deep document
// nor a huge one is ever built. Empty when within them, else what is wrong.
std::string OutOfBounds(std::string_view text) {
    size_t values = 1;
    int depth = 0;
    bool inText = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The parser would stop at a NUL byte as at the end and take what came before as the whole.
        if (c == '\0') return "a NUL byte at byte " + std::to_string(i) + ": not a JSON document";
        if (inText) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inText = false;
            continue;
        }
        if (c == '"') inText = true;
        else if (c == '{' || c == '[') {
            if (++depth > ContentJson::kMaxDepth)
                return "nested deeper than " + std::to_string(ContentJson::kMaxDepth) + " levels";
            ++values;
        } else if (c == '}' || c == ']') --depth;
        else if (c == ',') ++values;
        if (values > ContentJson::kMaxValues)
            return "more than " + std::to_string(ContentJson::kMaxValues) + " values in one document";
    }
    return {};
}

} // namespace

std::optional<json> ContentJson::Parse(std::string_view text, std::string* error) {
    if (std::string bound = OutOfBounds(text); !bound.empty()) {
        if (error) *error = std::move(bound);
        return std::nullopt;
    }
    try {
        return json::parse(text);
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
