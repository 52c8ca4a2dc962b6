/*
 * Keeps one ShopItemInfo per shop record and links them to the message bus. An unlock request or a
 * completed task arrives as a message, the matching items are looked up in itemInfoList, and
 * UnLock runs on them inside a LocalSave transaction. The id in use is not cached here but read
 * from the store, while the items hold their own cached states, which Snapshot can put back.
 */
#include "game/progress/ShopMgr.h"

#include "engine/log/Log.h"
#include "game/core/LocalSave.h"
#include "game/core/Send.h"

namespace game {

ShopMgr::ShopMgr() { StoreMirror::Add(&ShopMgr::Snapshot); }

void ShopMgr::Init() {
    InitList();
    // A repeated Init still rebuilds the list but must not register again, or one message would
    // reach the handlers twice.
    if (listening) return;
    listening = true;
    Send::RegisterAll(Subscriptions());
}

MsgSubscriptions ShopMgr::Subscriptions() {
    return {
        Subscribe<SendType::TryUnLockItem, &ShopMgr::OnUnLockItem>(this),
        Subscribe<SendType::TaskComplete, &ShopMgr::OnTaskComplete>(this),
    };
}

void ShopMgr::Clear() {
    if (!listening) return;
    listening = false;
    Send::UnregisterAll(Subscriptions());
}

void ShopMgr::InitList() {
    itemInfoList.clear();
    for (const auto& [id, record] : RefShop::cacheMap)
        itemInfoList.push_back(std::make_shared<ShopItemInfo>(record));
}

StoreMirror::Restore ShopMgr::Snapshot() {
    if (!HasInstance()) return {};
    // Holds the items themselves rather than list positions, so restoring reaches the same objects
    // even if InitList has replaced the list meanwhile.
    std::vector<std::pair<std::shared_ptr<ShopItemInfo>, ShopItemState>> saved;
    for (const auto& item : Instance().itemInfoList) saved.emplace_back(item, item->itemState);
    return [saved = std::move(saved)] {
        for (const auto& [item, state] : saved) item->itemState = state;
    };
}

int32_t ShopMgr::UseItemId() const {
    return LocalSave::GetInt(USE_ITEM_ID, 0);
}

void ShopMgr::SetUseItemId(int32_t v) {
    LocalSave::SetInt(USE_ITEM_ID, v);
    Send::SendMsg<SendType::UseItemChange>({v});
}

int32_t ShopMgr::LookItemId() const {
    const int32_t id = UseItemId();
    // 0 is both the default for an absent key and the fallback below, so it needs no lookup and no
    // warning.
    if (id == 0) return 0;
    const std::shared_ptr<ShopItemInfo> item = GetItemInfo(id);
    if (!item) {
        engine::Log::Warning("the item in use " + std::to_string(id) + " is not in the shop; item 0 is used");
        return 0;
    }
    if (!item->IsUnlocked()) {
        engine::Log::Warning("the item in use " + std::to_string(id) + " is locked; item 0 is used");
        return 0;
    }
    return id;
}

void ShopMgr::OnUnLockItem(const MsgOf<SendType::TryUnLockItem>& msg) {
    TryUnLockItem(msg.itemId);
}

void ShopMgr::TryUnLockItem(int32_t itemId) {
    std::shared_ptr<ShopItemInfo> item = GetItemInfo(itemId);
    if (!item) {
        engine::Log::Error("iteminfo is null:" + std::to_string(itemId));
        return;
    }
    if (!item->CanUnLock()) {
        engine::Log::Error("Condition is Fail:" + std::to_string(itemId));
        return;
    }
    // With whatever the listeners of the unlock write in turn.
    LocalSave::Transaction("unlock a shop item", [&] { item->UnLock(); });
}

std::shared_ptr<ShopItemInfo> ShopMgr::GetItemInfo(int32_t itemId) const {
    for (const auto& item : itemInfoList)
        if (item->refShop->ItemId == itemId) return item;
    return nullptr;
}

void ShopMgr::OnTaskComplete(const MsgOf<SendType::TaskComplete>& msg) {
    int32_t taskId = msg.taskId;
    // A copy: a listener of UnLockItemSuccess may rebuild the list.
    std::vector<std::shared_ptr<ShopItemInfo>> items = itemInfoList;
    LocalSave::Transaction("unlock the items of a task", [&] {
        // Both tests are needed: when task 5 completes, a Gold item with Param 5 means 5 gold and
        // must stay as it is.
        for (const auto& item : items)
            if (item->refShop->UnLockType == UnLockType::Task && item->refShop->Param == taskId) item->UnLock();
    });
}

bool ShopMgr::HasNewItem() const {
    for (const auto& item : itemInfoList)
        if (item->HasNewItem()) return true;
    return false;
}

} // namespace game
