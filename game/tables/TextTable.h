// A parsed table text: rows keyed by their first cell as written, in the order
// they were added (the order of the text).
#pragma once

#include "game/tables/TextRow.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

class TextTable {
public:
    struct Entry {
        std::string key;
        TextRow row;
    };

    /// Appends a row under its key text; false (and nothing added) when the key is taken.
    bool Add(std::string key, TextRow row);
    /// The row under a key text, or none.
    const TextRow* Find(const std::string& key) const;
    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    const std::vector<Entry>& Entries() const { return entries; }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> indexOf;
};

} // namespace game
