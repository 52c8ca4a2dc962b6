// Turns a table text into a table of named cells, then each of its rows into a
// typed record keyed by the record's key field. Holds no state; every bad line or
// row ends in an error line and a smaller table, never in a stop.
#pragma once

#include "game/tables/EnumInfo.h"
#include "game/tables/RefBase.h"
#include "game/tables/RefMap.h"
#include "game/tables/TableRowError.h"
#include "game/tables/TextTable.h"

#include <concepts>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class TextAsset;
}

namespace game {

class D2TableMgr {
public:
    /// Parses a text asset, named in error lines by the last part of its path; an
    /// empty table when the asset is none.
    static TextTable LoadTable(const engine::TextAsset* tableText, int fieldLine, int contentLine);
    /// Parses `tableText`: field names on line `fieldLine`, rows from line `contentLine`
    /// on; `tableName` only names the table in error lines.
    static TextTable LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                     int contentLine);

    /// Fills `table` with one record per row of `tableInfo`, in its order; a later row
    /// with a key already present replaces that record in place. Always true.
    template <class K, std::derived_from<RefBase> R>
    static bool LoadByTable(RefMap<K, R>& table, const TextTable& tableInfo);

    /// Reads one row into a new record and adds or replaces it under its key.
    /// Throws when the row cannot become a record; the current row is cleared either way.
    template <class K, std::derived_from<RefBase> R>
    static void LoadGenericLineBySelf(RefMap<K, R>& table, const TextRow& _value, int _line);

    /// "RefShop" gives "shop": the type name less its three-letter prefix, in lower case.
    static std::string TableNameOf(std::string_view typeName);

private:
    template <class K>
    static K KeyOf(const std::string* keyText);
    static void LogRowFailure(std::string_view tableName, int line, std::string_view failure);
    static void LogLoaded(std::string_view tableName, size_t count);
};

template <class K>
K D2TableMgr::KeyOf(const std::string* keyText) {
    if constexpr (std::is_same_v<K, int32_t>) {
        int32_t key = 0;
        return keyText != nullptr && TableText::ParseInt32(*keyText, key) ? key : 0;
    } else if constexpr (std::is_same_v<K, std::string>) {
        if (keyText == nullptr) throw TableRowError("the row has no key field");
        return *keyText;
    } else if constexpr (TableEnum<K>) {
        std::optional<K> key = keyText ? ParseEnum<K>(*keyText) : std::nullopt;
        if (!key) throw TableRowError(std::string(EnumInfo<K>::kShortName) + " has no value " +
                                      TableText::Excerpt(keyText ? *keyText : ""));
        return *key;
    } else {
        return K{};
    }
}

template <class K, std::derived_from<RefBase> R>
void D2TableMgr::LoadGenericLineBySelf(RefMap<K, R>& table, const TextRow& _value, int _line) {
    // The current row points into `_value`; it must not outlive this call, even on failure.
    struct ClearRow {
        ~ClearRow() { RefBase::ClearData(); }
    } clearRow;
    auto record = std::make_shared<R>();
    const K key = KeyOf<K>(_value.Find(record->GetFirstKeyName()));
    record->LoadByLine(_value, _line);
    table.Set(key, std::move(record));
}

template <class K, std::derived_from<RefBase> R>
bool D2TableMgr::LoadByTable(RefMap<K, R>& table, const TextTable& tableInfo) {
    const std::string tableName = TableNameOf(R::TYPE_NAME);
    int n = 3;
    for (const TextTable::Entry& entry : tableInfo) {
        try {
            LoadGenericLineBySelf(table, entry.row, n);
        } catch (const std::exception& e) {
            LogRowFailure(tableName, n, e.what());
        } catch (...) {
            LogRowFailure(tableName, n, "unknown failure");
        }
        ++n;
    }
    LogLoaded(tableName, table.Count());
    return true;
}

} // namespace game
