// Base of every reference-table record. While a record reads itself, its row is
// the one current row shared by all records, and the typed getters turn cells into
// values with a fixed default and a fixed error line, so a bad cell never stops a table.
#pragma once

#include "game/tables/EnumInfo.h"
#include "game/tables/TableRowError.h"
#include "game/tables/TableText.h"
#include "game/tables/TextRow.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

class RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefBase";

    virtual ~RefBase() = default;

    /// Full type name of the record class ("RefShop"); names the record in error lines.
    virtual std::string_view GetTypeName() const { return TYPE_NAME; }
    /// Name of the field whose cell keys the record in its table.
    virtual std::string GetFirstKeyName() const { return "refbase"; }
    /// Makes `_value` the current row and `_line` this record's line; subclasses call
    /// this first and then read their fields. `_value` must outlive the read (until ClearData).
    virtual void LoadByLine(const TextRow& _value, int _line);

    /// The row being read, shared by all records; none outside table loading.
    static inline const TextRow* lineValue = nullptr;
    /// Forgets the current row.
    static void ClearData() { lineValue = nullptr; }

    /// Line number of the row this record was read from, as the parser passed it.
    int line = 0;

    // Typed getters: read the current row's cell of field `key`.
    int32_t GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    /// Throws TableRowError (after the field error line) when the table has no such
    /// column: the row is rejected.
    template <TableEnum E>
    E GetEnum(std::string_view key) const;
    /// A field holding a list cut at ";".
    template <class T>
    std::vector<T> GetList(std::string_view key) const;
    /// A given text cut at `separator`; `orgi` none or empty gives an empty list.
    template <class T>
    static std::vector<T> GetList(std::optional<std::string_view> orgi, char separator);

    /// The value of type T written in `_value`, or none (after an error line when the
    /// text does not parse; silently for a type no table cell can hold).
    template <class T>
    static std::optional<T> ParseValue(std::optional<std::string_view> _value);

    /// Name of a type in ParseValue's messages ("Int32", "String", "UnLockType", ...).
    template <class T>
    static std::string_view TypeNameOf();

protected:
    /// Logs the field error line for field `key` holding `found`.
    void LogFieldError(std::string_view key, std::string_view found) const;

private:
    /// The current row's cell of `key`, or none when the field (or the row) is missing.
    static const std::string* Cell(std::string_view key);
    static void LogEnumError(std::string_view key, std::string_view shortName, std::string_view text);
    static void LogParseFailure(std::string_view typeName, std::string_view text, std::string_view why);
    static void LogEmptySource(std::string_view orgi);
    static void LogSourceConversion(std::string_view orgi);
    [[noreturn]] void RejectMissingColumn(std::string_view key) const;
};

template <class T>
std::string_view RefBase::TypeNameOf() {
    if constexpr (TableEnum<T>) return EnumInfo<T>::kShortName;
    else if constexpr (std::is_same_v<T, std::string>) return "String";
    else if constexpr (std::is_same_v<T, float>) return "Single";
    else if constexpr (std::is_same_v<T, int32_t>) return "Int32";
    else if constexpr (std::is_same_v<T, bool>) return "Boolean";
    else if constexpr (std::is_same_v<T, int64_t>) return "Int64";
    else return "Object";
}

template <TableEnum E>
E RefBase::GetEnum(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (cell == nullptr) RejectMissingColumn(key);
    if (cell->empty()) return E{};
    if (auto value = ParseEnum<E>(*cell)) return *value;
    LogEnumError(key, EnumInfo<E>::kShortName, *cell);
    return E{};
}

template <class T>
std::vector<T> RefBase::GetList(std::string_view key) const {
    const std::string* cell = Cell(key);
    if (cell == nullptr) {
        LogFieldError(key, "");
        return {};
    }
    std::vector<T> out;
    if (cell->empty()) return out;
    for (std::string_view piece : TableText::Split(*cell, ';')) {
        std::optional<T> value = ParseValue<T>(piece);
        if (!value) LogFieldError(key, *cell);
        out.push_back(value ? std::move(*value) : T{});
    }
    return out;
}

template <class T>
std::vector<T> RefBase::GetList(std::optional<std::string_view> orgi, char separator) {
    std::vector<T> out;
    if (!orgi || orgi->empty()) {
        LogEmptySource(orgi.value_or(""));
        return out;
    }
    for (std::string_view piece : TableText::Split(*orgi, separator)) {
        std::optional<T> value = ParseValue<T>(piece);
        if (!value) LogSourceConversion(*orgi);
        out.push_back(value ? std::move(*value) : T{});
    }
    return out;
}

template <class T>
std::optional<T> RefBase::ParseValue(std::optional<std::string_view> _value) {
    constexpr bool kKnown = TableEnum<T> || std::is_same_v<T, std::string> || std::is_same_v<T, float> ||
                           std::is_same_v<T, int32_t> || std::is_same_v<T, bool> || std::is_same_v<T, int64_t>;
    if (!_value) {
        LogParseFailure(TypeNameOf<T>(), "", "no text");
        return std::nullopt;
    }
    if (_value->empty()) {
        if constexpr (kKnown) return T{};
        else return std::nullopt;
    }
    const std::string_view text = TableText::Trim(*_value);
    std::optional<T> result;
    const char* why = "not a number";
    if constexpr (TableEnum<T>) {
        result = ParseEnum<T>(text);
        why = "no value of that name";
    } else if constexpr (std::is_same_v<T, std::string>) {
        result = std::string(text);
    } else if constexpr (std::is_same_v<T, float>) {
        float v = 0;
        if (text.empty() || text == "0") result = 0.0f;
        else if (TableText::ParseFloat(text, v)) result = v;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        int32_t v = 0;
        if (text.empty()) result = 0;
        else if (TableText::ParseInt32(text, v)) result = v;
        why = "not an integer in range";
    } else if constexpr (std::is_same_v<T, int64_t>) {
        int64_t v = 0;
        if (TableText::ParseInt64(text, v)) result = v;
        why = "not an integer in range";
    } else if constexpr (std::is_same_v<T, bool>) {
        bool v = false;
        if (TableText::ParseBool(text, v)) result = v;
        why = "neither True nor False";
    } else {
        return std::nullopt;
    }
    if (!result) LogParseFailure(TypeNameOf<T>(), text, why);
    return result;
}

} // namespace game
