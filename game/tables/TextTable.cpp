#include "game/tables/TextTable.h"

namespace game {

bool TextTable::Add(std::string key, TextRow row) {
    auto [it, added] = indexOf.try_emplace(key, entries.size());
    if (!added) return false;
    entries.push_back({std::move(key), std::move(row)});
    return true;
}

const TextRow* TextTable::Find(const std::string& key) const {
    auto it = indexOf.find(key);
    return it == indexOf.end() ? nullptr : &entries[it->second].row;
}

} // namespace game
