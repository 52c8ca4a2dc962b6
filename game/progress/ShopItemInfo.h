// State of one shop item: its record, whether it is locked, usable or in use, and the
// texts the shop shows for it. The unlock flag is stored under "UnLockItemId" + ItemId.
#pragma once

#include "game/core/SaveKeys.h"
#include "game/progress/ShopItemState.h"
#include "game/progress/UnLockItemResult.h"
#include "game/tables/RefShop.h"

#include <memory>
#include <string>

namespace game {

class ShopItemInfo {
public:
    /// Prefix of the per-item unlock key ("UnLockItemId3"): 1 = unlocked.
    static constexpr std::string_view UNLOCK_KEY = SaveKeys::UNLOCK_ITEM_ID;
    /// Prefix of the per-item new-item key ("NewItemId3"): absent or 1 = new.
    static constexpr std::string_view NEW_ITEM_KEY = SaveKeys::NEW_ITEM_ID;

    /// Stores the record and computes the state.
    explicit ShopItemInfo(std::shared_ptr<const RefShop> record);

    /// Unlocked: CanUse, else Lock; the item stored as in use is InUse either way.
    void Refresh();
    /// Whether the unlock condition holds now (gold is a threshold, never spent).
    bool CanUnLock() const;
    /// The player's attempt: Unlocked when not locked, Fail when the condition does not
    /// hold or the shop did not unlock it, Success once it is unlocked.
    UnLockItemResult TryUnLockItem();
    /// Stores the unlock flag, refreshes, and sends UnLockItemSuccess (the new state).
    void UnLock();
    /// The player has it: its unlock flag is stored, or it needs no condition.
    bool IsUnlocked() const;
    /// Unlocked, not in use, and still flagged new.
    bool HasNewItem() const;
    /// The description, its {0} filled with the number to reach.
    std::string GetDesc() const;
    /// "<color=#00FF00>current</color>/target" when the condition holds, red otherwise;
    /// empty for an item without a condition.
    std::string GetProgress() const;

    std::string UnLockKey() const;
    std::string NewItemKey() const;

    std::shared_ptr<const RefShop> refShop;
    ShopItemState itemState = ShopItemState::Lock;

private:
    void LogUndefinedType() const;
};

} // namespace game
