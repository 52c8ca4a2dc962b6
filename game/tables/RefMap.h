// A typed table: records by key in insertion order. Replacing the record under a
// key keeps the key's position, so walking the map gives the rows' text order.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace game {

template <class K, class R>
class RefMap {
public:
    /// Records are shared and read-only once stored: holders keep a record alive
    /// even if a later load replaces it in the map.
    using Ptr = std::shared_ptr<const R>;
    using Entry = std::pair<K, Ptr>;

    /// Stores `record` under `key`: in place when the key exists, appended otherwise.
    void Set(const K& key, Ptr record) {
        auto [it, added] = indexOf.try_emplace(key, entries.size());
        if (added) entries.emplace_back(key, std::move(record));
        else entries[it->second].second = std::move(record);
    }
    /// The record under `key`, or none.
    Ptr Find(const K& key) const {
        auto it = indexOf.find(key);
        return it == indexOf.end() ? nullptr : entries[it->second].second;
    }
    bool Contains(const K& key) const { return indexOf.count(key) != 0; }
    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    /// Forgets every record (tests start from an empty table; the game never clears).
    void Clear() {
        entries.clear();
        indexOf.clear();
    }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::map<K, size_t> indexOf;
};

} // namespace game
