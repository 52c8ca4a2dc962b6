/*
 * Keeps rows in a vector in insertion order, beside a hash index of positions into it. Add and
 * Find share one linear probe, which ends at the key or at a free slot; at least half the slots
 * stay free, so the probe terminates.
 */
#include "game/tables/TextTable.h"

#include <functional>

namespace game {

size_t TextTable::SlotOf(std::string_view key, size_t hash) const {
    // The mask replaces a modulo because the size is a power of two: with 16 slots, a probe at 15
    // continues at 0.
    const size_t mask = slots.size() - 1;
    size_t i = hash & mask;
    while (slots[i] != EMPTY && !(hashes[slots[i]] == hash && entries[slots[i]].key == key)) i = (i + 1) & mask;
    return i;
}

void TextTable::Rehash(size_t slotCount) {
    slots.assign(slotCount, EMPTY);
    const size_t mask = slotCount - 1;
    for (size_t e = 0; e < entries.size(); ++e) {
        size_t i = hashes[e] & mask;
        while (slots[i] != EMPTY) i = (i + 1) & mask;
        slots[i] = e;
    }
}

void TextTable::Reserve(size_t rows) {
    entries.reserve(rows);
    hashes.reserve(rows);
    size_t slotCount = 16;
    while (slotCount < rows * 2) slotCount *= 2;
    if (slotCount > slots.size()) Rehash(slotCount);
}

bool TextTable::Add(std::string key, TextRow row) {
    // With 16 slots the ninth row gives 18 > 16, so the index doubles before the probe.
    if ((entries.size() + 1) * 2 > slots.size()) Rehash(slots.empty() ? 16 : slots.size() * 2);
    const size_t hash = std::hash<std::string_view>{}(key);
    const size_t slot = SlotOf(key, hash);
    if (slots[slot] != EMPTY) return false;
    slots[slot] = entries.size();
    hashes.push_back(hash);
    entries.push_back({std::move(key), std::move(row)});
    return true;
}

const TextRow* TextTable::Find(std::string_view key) const {
    if (slots.empty()) return nullptr;
    const size_t slot = SlotOf(key, std::hash<std::string_view>{}(key));
    return slots[slot] == EMPTY ? nullptr : &entries[slots[slot]].row;
}

} // namespace game
