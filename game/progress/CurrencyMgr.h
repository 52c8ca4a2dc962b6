// The player's gold: stored under "Gold" on every write and announced as GoldChange.
#pragma once

#include "game/core/SaveKeys.h"
#include "game/core/Singleton.h"
#include "game/core/StoreMirror.h"

#include <cstdint>

namespace game {

class CurrencyMgr : public Singleton<CurrencyMgr> {
public:
    /// Adds its values to those put back after a refused group (StoreMirror).
    CurrencyMgr();
    /// Persisted key of the gold amount.
    static constexpr std::string_view GOLD = SaveKeys::GOLD; // "Gold"

    /// Loads the stored gold (default 0). Run once at start-up, before anything pays gold.
    void Init();
    void Clear() {}

    int32_t Gold() const { return m_gold; }
    /// Stores `v` (no lower bound) and sends GoldChange (v - old, new gold). When the store
    /// refuses it, the gold stays what is stored and the change sent is 0.
    void SetGold(int32_t v);
    /// The gold as it is now, for putting back after a refused group (StoreMirror).
    static StoreMirror::Restore Snapshot();

private:
    int32_t m_gold = 0;
};

} // namespace game
