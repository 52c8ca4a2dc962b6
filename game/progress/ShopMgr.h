// The shop: one item state per row of the shop table, the item in use (stored under
// "UseItemID"), unlocks requested over the bus, and the items a completed task unlocks.
#pragma once

#include "game/core/MsgSubscription.h"
#include "game/core/SaveKeys.h"
#include "game/core/Singleton.h"
#include "game/core/StoreMirror.h"
#include "game/progress/ShopItemInfo.h"

#include <memory>
#include <vector>

namespace game {

class ShopMgr : public Singleton<ShopMgr> {
public:
    /// Adds its values to those put back after a refused group (StoreMirror).
    ShopMgr();
    /// Persisted key of the item in use.
    static constexpr std::string_view USE_ITEM_ID = SaveKeys::USE_ITEM_ID; // "UseItemID"

    /// InitList, then listens to TryUnLockItem and TaskComplete. Run once, after the
    /// tables are loaded and before TaskMgr.Init, so completions during its build arrive.
    void Init();
    /// Stops listening; the list stays.
    void Clear();
    /// Rebuilds the list from the shop table, in table order.
    void InitList();

    /// The stored item in use (default 0), read from the store on every call.
    int32_t UseItemId() const;
    /// Stores `v` and sends UseItemChange (v). No item's state is recomputed here.
    void SetUseItemId(int32_t v);

    /// The item whose look a level starting now takes: the item in use when the player has
    /// it, else item 0 (after a warning: a locked item is never applied).
    int32_t LookItemId() const;

    /// Listener of TryUnLockItem: element 0 is the ItemId.
    void OnUnLockItem(const MsgOf<SendType::TryUnLockItem>& msg);
    /// Unlocks the item after checking its condition again.
    void TryUnLockItem(int32_t itemId);
    /// The first item with this id, or none.
    std::shared_ptr<ShopItemInfo> GetItemInfo(int32_t itemId) const;
    /// Listener of TaskComplete: element 0 is the TaskId; unlocks the items tied to it.
    void OnTaskComplete(const MsgOf<SendType::TaskComplete>& msg);
    bool HasNewItem() const;

    /// The items' states as they are now (StoreMirror).
    static StoreMirror::Restore Snapshot();

    std::vector<std::shared_ptr<ShopItemInfo>> itemInfoList;

private:
    /// What this listens to on the bus, registered and removed as one list.
    MsgSubscriptions Subscriptions();
    bool listening = false;
};

} // namespace game
