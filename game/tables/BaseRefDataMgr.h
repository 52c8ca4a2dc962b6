// Loading steps shared by every table registry: a routine that loads one table
// into a typed map, the count of tables started and not yet parsed, and a value
// converter. T is the concrete registry.
#pragma once

#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"
#include "game/tables/D2TableMgr.h"
#include "game/tables/RefBase.h"
#include "game/tables/RefMap.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class TextAsset;
}

namespace game {

template <class T>
class BaseRefDataMgr : public Singleton<T> {
public:
    /// Hands the text asset of a table (none when missing) to a call-back.
    using TextCallback = std::function<void(const engine::TextAsset*)>;
    using TableLoader = std::function<void(const std::string& assetName, const TextCallback& done)>;

    /// Tables whose loading has started and whose text has not yet been parsed.
    static inline int pendings = 0;

    /// Where table texts come from: the asset loader's reference-data folder unless a
    /// test puts its own texts here.
    static inline TableLoader loadTable;

    /// Loads the table of record type R into `_table`; finishes once every table
    /// started so far has been parsed. `_table` must outlive the routine.
    template <class K, class R>
    engine::Routine Co_LoadGeneric(RefMap<K, R>& _table) {
        Start(_table);
        while (pendings > 0) co_await engine::NextFrame{};
    }

    /// The same load without waiting, with a start line in the log.
    template <class K, class R>
    void LoadGeneric(RefMap<K, R>& _table) {
        engine::Log::Info("LoadTable:<" + D2TableMgr::TableNameOf(R::TYPE_NAME) + "> start ...");
        Start(_table);
    }

    /// Converts a text to a typed value exactly as RefBase::ParseValue.
    template <class V>
    static std::optional<V> ParseValue(std::optional<std::string_view> _value) {
        return RefBase::ParseValue<V>(_value);
    }

private:
    template <class K, class R>
    static void Start(RefMap<K, R>& table) {
        ++pendings;
        const std::string name = D2TableMgr::TableNameOf(R::TYPE_NAME);
        auto parse = [&table](const engine::TextAsset* asset) {
            if (D2TableMgr::LoadByTable(table, D2TableMgr::LoadTable(asset, 2, 3))) --pendings;
        };
        if (loadTable) loadTable(name, parse);
        else T::LoadRefData(name, parse);
    }
};

} // namespace game
