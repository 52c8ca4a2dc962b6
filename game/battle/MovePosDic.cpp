/*
 * Stores the entries in a plain vector and finds keys by linear search, which keeps track order
 * for Entries(). Lists are matched by object id.
 */
#include "game/battle/MovePosDic.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace game {

namespace {
// Unlike ==, this tells 0.0 from -0.0 and lets a NaN match itself.
bool SameBits(const engine::Vector3& a, const engine::Vector3& b) {
    return std::bit_cast<uint32_t>(a.x) == std::bit_cast<uint32_t>(b.x) &&
           std::bit_cast<uint32_t>(a.y) == std::bit_cast<uint32_t>(b.y) &&
           std::bit_cast<uint32_t>(a.z) == std::bit_cast<uint32_t>(b.z);
}
} // namespace

size_t MovePosDic::IndexOf(const engine::Vector3& key) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (SameBits(entries[i].first, key)) return i;
    return kNpos;
}

MovePosDic::Blockers* MovePosDic::Find(const engine::Vector3& key) {
    size_t i = IndexOf(key);
    // The pointer goes into the vector, so it is valid only until Add appends a key or Clear runs.
    return i == kNpos ? nullptr : &entries[i].second;
}

const MovePosDic::Blockers* MovePosDic::Find(const engine::Vector3& key) const {
    size_t i = IndexOf(key);
    return i == kNpos ? nullptr : &entries[i].second;
}

// The returned reference has the same limit as Find's pointer: appending another key may move the
// entries.
MovePosDic::Blockers& MovePosDic::Add(const engine::Vector3& key) {
    if (Blockers* existing = Find(key)) return *existing;
    entries.emplace_back(key, Blockers{});
    return entries.back().second;
}

bool MovePosDic::Contains(const Blockers& list, const engine::GameObject* go) {
    if (!go) return false;
    const engine::ObjectId id = go->Id();
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.Id() == id; });
}

bool MovePosDic::RemoveFirst(Blockers& list, const engine::GameObject* go) {
    if (!go) return false;
    const engine::ObjectId id = go->Id();
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.Id() == id; });
    if (it == list.end()) return false;
    // Erasing keeps the order of the rest, which matters to code that looks at the first blocker.
    list.erase(it);
    return true;
}

} // namespace game
