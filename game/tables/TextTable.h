// A parsed table text: rows keyed by their first cell as written, in the order
// they were added (the order of the text).
#pragma once

#include "game/tables/TextRow.h"

#include <string>
#include <string_view>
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
    /// Makes room for `rows` rows, so that a large text fills the table without regrowth.
    void Reserve(size_t rows);
    /// The row under a key text, or none.
    const TextRow* Find(std::string_view key) const;
    size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    const std::vector<Entry>& Entries() const { return entries; }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    // Open addressing over entry positions: a parsed table is only ever added to
    // and looked up, and one allocation per key would dominate parsing big texts.
    static constexpr size_t EMPTY = static_cast<size_t>(-1);
    size_t SlotOf(std::string_view key, size_t hash) const;
    void Rehash(size_t slotCount);

    std::vector<Entry> entries;
    std::vector<size_t> hashes; // hash of each entry's key
    std::vector<size_t> slots;  // entry position or EMPTY; size a power of two
};

} // namespace game
