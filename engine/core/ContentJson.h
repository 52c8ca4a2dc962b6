// ContentJson: the one way content documents are read. The parse refuses nesting deeper
// than kMaxDepth and reports every failure as text instead of throwing; the typed reads
// of single values throw ContentError (which each loader turns into one error line with
// file and node path) instead of letting the JSON library's own exceptions out, and
// refuse numbers that do not fit the field they are read into.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// Thrown by content reads; the loader turns it into one error line with file and node path.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ContentJson {
public:
    /// Objects and lists nested deeper than this are a content error: every walk over a
    /// document (and over the object trees built from it) stays far inside the stack.
    static constexpr int kMaxDepth = 256;
    /// Values (objects, lists, numbers, texts...) in one document: the largest of the app
    /// package has under 2,000, and a document past this would build an object tree the size
    /// of the memory before anything could refuse it.
    static constexpr size_t kMaxValues = 100000;

    /// The document in `text`, or none with `error` saying what is wrong ("malformed JSON: ...",
    /// "nested deeper than 256 levels", "more than 100000 values in one document", a NUL byte).
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string* error);

    /// Typed reads of one value; `what` names it in the error ("field \"radius\"").
    /// Each throws ContentError "<what> must be <expected>" on a mismatch.
    static float Float(const nlohmann::json& v, const std::string& what);
    static int Int(const nlohmann::json& v, const std::string& what);
    static bool Bool(const nlohmann::json& v, const std::string& what);
    static std::string Text(const nlohmann::json& v, const std::string& what);
    /// The value itself, checked to be a list / an object.
    static const nlohmann::json& List(const nlohmann::json& v, const std::string& what);
    static const nlohmann::json& Object(const nlohmann::json& v, const std::string& what);

    /// A text from the content quoted for an error line: at most kQuoteLength characters of it.
    static std::string Quote(std::string_view text);
    static constexpr size_t kQuoteLength = 40;

    /// Whether a number fits a float (finite, within range) / an int (whole, within range).
    static bool IsFloat(const nlohmann::json& v);
    static bool IsInt(const nlohmann::json& v);
};

} // namespace engine
