/*
 * Works out from the record, the save and the gold and task managers whether one shop item is
 * locked, usable or in use, and builds its texts. TryUnLockItem writes no flag itself: it sends a
 * request, ShopMgr answers within that send by calling UnLock, and UnLock stores the flag,
 * refreshes and announces the new state. itemState is a cached value that a write to the store
 * does not touch, so Refresh has to follow such a write.
 */
#include "game/progress/ShopItemInfo.h"

#include "engine/log/Log.h"
#include "game/core/LocalSave.h"
#include "game/core/Send.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/ShopMgr.h"
#include "game/progress/TaskMgr.h"

namespace game {

namespace {

// Every "{0}" of `format` replaced by `value`; nothing else in the text is read as a format.
std::string FillPlaceholder(const std::string& format, const std::string& value) {
    std::string out;
    size_t from = 0;
    // The search goes on in `format` behind the last match, not in `out`, so a value that itself
    // contains "{0}" is not expanded again. "{0} of {0}" with "5" gives "5 of 5".
    for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", from)) {
        out.append(format, from, at - from).append(value);
        from = at + 3;
    }
    return out.append(format, from);
}

std::string ProgressText(bool met, int32_t current, int32_t target) {
    return std::string(met ? "<color=#00FF00>" : "<color=#FF0000>") + std::to_string(current) + "</color>/" +
           std::to_string(target);
}
} // namespace

ShopItemInfo::ShopItemInfo(std::shared_ptr<const RefShop> record) : refShop(std::move(record)) {
    Refresh();
}

std::string ShopItemInfo::UnLockKey() const {
    return SaveKeys::WithId(UNLOCK_KEY, refShop->ItemId);
}
std::string ShopItemInfo::NewItemKey() const {
    return SaveKeys::WithId(NEW_ITEM_KEY, refShop->ItemId);
}

void ShopItemInfo::Refresh() {
    itemState = LocalSave::GetInt(UnLockKey(), 0) == 1 ? ShopItemState::CanUse : ShopItemState::Lock;
    // Comes last because the item in use overrides whatever the unlock flag gave.
    if (ShopMgr::Instance().UseItemId() == refShop->ItemId) itemState = ShopItemState::InUse;
}

void ShopItemInfo::LogUndefinedType() const {
    engine::Log::Error("not define type:" + EnumName(refShop->UnLockType));
}

bool ShopItemInfo::CanUnLock() const {
    // Param depends on the type: an amount of gold for Gold (100 is met at exactly 100), a task id
    // for Task.
    switch (refShop->UnLockType) {
    case UnLockType::None:
        return true;
    case UnLockType::Gold:
        return CurrencyMgr::Instance().Gold() >= refShop->Param;
    case UnLockType::Task:
        return TaskMgr::Instance().TaskHasComplete(refShop->Param);
    }
    LogUndefinedType();
    return false;
}

UnLockItemResult ShopItemInfo::TryUnLockItem() {
    if (itemState != ShopItemState::Lock) return UnLockItemResult::Unlocked;
    if (!CanUnLock()) return UnLockItemResult::Fail;
    Send::SendMsg<SendType::TryUnLockItem>({refShop->ItemId});
    // The shop unlocks it inside that send; when nothing did (the shop is not listening),
    // the attempt failed and must not be reported as a success.
    Refresh();
    if (itemState == ShopItemState::Lock) {
        engine::Log::Error("unlock request not done:" + std::to_string(refShop->ItemId));
        return UnLockItemResult::Fail;
    }
    return UnLockItemResult::Success;
}

void ShopItemInfo::UnLock() {
    // The flag goes first, since Refresh reads it back; the message then carries the state after
    // the unlock, CanUse or InUse.
    LocalSave::SetInt(UnLockKey(), 1);
    Refresh();
    Send::SendMsg<SendType::UnLockItemSuccess>({itemState});
}

bool ShopItemInfo::IsUnlocked() const {
    // Type None needs no stored flag here, whereas itemState is read from the flag and can still
    // be Lock for such an item.
    return refShop->UnLockType == UnLockType::None || LocalSave::GetInt(UnLockKey(), 0) == 1;
}

bool ShopItemInfo::HasNewItem() const {
    return itemState == ShopItemState::CanUse && LocalSave::GetInt(NewItemKey(), 1) == 1;
}

std::string ShopItemInfo::GetDesc() const {
    switch (refShop->UnLockType) {
    case UnLockType::None:
        return refShop->Desc;
    case UnLockType::Gold:
        return FillPlaceholder(refShop->Desc, std::to_string(refShop->Param));
    case UnLockType::Task: {
        std::shared_ptr<const RefTask> task = RefTask::GetRef(refShop->Param);
        // Without its task the number to reach is unknown; "?" rather than a raw "{0}".
        return FillPlaceholder(refShop->Desc, task ? std::to_string(task->Condition) : "?");
    }
    }
    LogUndefinedType();
    return "";
}

std::string ShopItemInfo::GetProgress() const {
    // The colour follows CanUnLock, not the two numbers shown. A completed task stays complete, so
    // if its counter later drops to 3 of 5, the text is still green.
    bool met = CanUnLock();
    switch (refShop->UnLockType) {
    case UnLockType::None:
        return "";
    case UnLockType::Gold:
        return ProgressText(met, CurrencyMgr::Instance().Gold(), refShop->Param);
    case UnLockType::Task: {
        std::shared_ptr<TaskInfo> task = TaskMgr::Instance().GetTaskInfo(refShop->Param);
        if (!task) {
            engine::Log::Error("taskinfo is null:" + std::to_string(refShop->Param));
            return "";
        }
        return ProgressText(met, task->CurValue(), task->refTask->Condition);
    }
    }
    LogUndefinedType();
    return "";
}

} // namespace game
