// The ground track's blockers per move-point position: an insertion-ordered map whose
// keys are positions compared bit for bit (move points never move, so a position read
// again from the same move point finds its key; a position off by one ulp does not).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace game {

class MovePosDic {
public:
    /// The blockers of one move point: enemy roots and trap parts, in the order added.
    using Blockers = std::vector<engine::Ref<engine::GameObject>>;
    using Entry = std::pair<engine::Vector3, Blockers>;

    bool ContainsKey(const engine::Vector3& key) const { return IndexOf(key) != kNpos; }
    /// The list at `key`, or none.
    Blockers* Find(const engine::Vector3& key);
    const Blockers* Find(const engine::Vector3& key) const;
    /// Appends `key` with an empty list; an existing key keeps its list and place.
    Blockers& Add(const engine::Vector3& key);
    void Clear() { entries.clear(); }
    size_t Count() const { return entries.size(); }
    /// Entries in the order their keys were added.
    const std::vector<Entry>& Entries() const { return entries; }

    /// Whether `list` holds `go` (by identity).
    static bool Contains(const Blockers& list, const engine::GameObject* go);
    /// Removes the first occurrence of `go`; false when it was not there.
    static bool RemoveFirst(Blockers& list, const engine::GameObject* go);

private:
    static constexpr size_t kNpos = static_cast<size_t>(-1);
    size_t IndexOf(const engine::Vector3& key) const;
    std::vector<Entry> entries;
};

} // namespace game
