/*
 * Drives one cell of the shop on a cloned template object. SetData binds an item and ClearData
 * empties and hides the cell, while Refresh draws the name, preview and markers from the item's
 * current state. A press on a usable item makes it the item in use; a press on the lock hands the
 * item to the callback given at construction. The cell does not redraw itself after a press, so
 * the change shows with the next Refresh or SetData.
 */
#include "game/screens/ShopItemView.h"

#include "game/core/LocalSave.h"
#include "game/core/Util.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/ShopMgr.h"
#include "game/progress/TaskMgr.h"
#include "game/tables/GameText.h"
#include "game/tables/ItemLookTable.h"

namespace game {
namespace {
const engine::Color kReady(0.55f, 1.0f, 0.45f, 1);

// Whether the condition holds now, without the unlock rules' error lines for a broken row
// (the item panel reports those when it is opened).
bool Affordable(const RefShop& record) {
    switch (record.UnLockType) {
    case UnLockType::None:
        return true;
    case UnLockType::Gold:
        // Param is the price here: at 500, a player with 499 gold is refused and one with exactly
        // 500 is not.
        return CurrencyMgr::Instance().Gold() >= record.Param;
    case UnLockType::Task: {
        // For this type Param is a task id instead. A task that cannot be found counts as not met,
        // and so does one in a state other than Complete.
        const std::shared_ptr<TaskInfo> task = TaskMgr::Instance().GetTaskInfo(record.Param);
        return task && task->taskState == TaskState::Complete;
    }
    }
    return false;
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

engine::GameObject* PreviewOf(engine::GameObject* clone) {
    auto* t = Util::GetChildControl<engine::Transform>(clone, "preview");
    return t ? t->gameObject() : nullptr;
}
} // namespace

// The clone must not be null, as it is used unchecked, while its child controls may be missing.
// The listeners hold this object's address, so the view has to stay in place until its destructor
// removes them.
ShopItemView::ShopItemView(engine::GameObject* clone, InfoRequest request)
    : preview(PreviewOf(clone)), onInfo(std::move(request)) {
    itemGo = clone;
    btnClick = clone->GetComponent<engine::Button>();
    txtName = Util::GetChildControl<engine::Text>(clone, "txtName");
    if (auto* t = Util::GetChildControl<engine::Transform>(clone, "inUse")) goInUse = t->gameObject();
    if (auto* t = Util::GetChildControl<engine::Transform>(clone, "canUse")) goCanUse = t->gameObject();
    btnLock = Util::GetChildControl<engine::Button>(clone, "lock");
    txtNeed = Util::GetChildControl<engine::Text>(clone, "lock/txtNeed");
    if (engine::Button* b = btnClick.Get()) b->onClick.AddListener(this, &ShopItemView::OnClick);
    if (engine::Button* b = btnLock.Get()) b->onClick.AddListener(this, &ShopItemView::OnLockClick);
}

ShopItemView::~ShopItemView() {
    if (engine::Button* b = btnClick.Get()) b->onClick.RemoveListener(this, &ShopItemView::OnClick);
    if (engine::Button* b = btnLock.Get()) b->onClick.RemoveListener(this, &ShopItemView::OnLockClick);
}

// Expects an item; an empty cell goes through ClearData, since Refresh draws nothing without one.
void ShopItemView::SetData(std::shared_ptr<ShopItemInfo> itemInfo) {
    shopItemInfo = std::move(itemInfo);
    SetShown(itemGo.Get(), true);
    Refresh();
}

void ShopItemView::ClearData() {
    shopItemInfo = nullptr;
    SetShown(itemGo.Get(), false);
}

void ShopItemView::Refresh() {
    if (!shopItemInfo) return;
    const RefShop& record = *shopItemInfo->refShop;
    // The three markers below compare against this one value, so at most one of them shows.
    const ShopItemState state = shopItemInfo->itemState;
    preview.Show(record.ItemId);
    if (engine::Text* name = txtName.Get()) name->text = ItemLookTable::Instance().NameOf(record.ItemId);
    SetShown(goInUse.Get(), state == ShopItemState::InUse);
    SetShown(goCanUse.Get(), state == ShopItemState::CanUse);
    if (engine::Button* lock = btnLock.Get()) SetShown(lock->gameObject(), state == ShopItemState::Lock);
    if (engine::Text* need = txtNeed.Get()) {
        // A locked item the player can unlock now says so, in green.
        const bool ready = state == ShopItemState::Lock && Affordable(record);
        // With a price of 300 and 320 gold the ready text appears in green; with 299 gold the
        // price is shown in white. White is set explicitly, or a cell that was once green would
        // stay so.
        need->text = ready ? GameText::Get("shop.ready") : NeedText(record);
        need->color = ready ? kReady : engine::Color::White();
    }
}

// The item in use may never have been unlocked (the first item is in use from the start);
// it stays the player's once another is chosen, instead of turning locked.
void ShopItemView::OnClick() {
    // An item in use needs no change, and a locked one must not be chosen this way.
    if (!shopItemInfo || shopItemInfo->itemState != ShopItemState::CanUse) return;
    ShopMgr& shop = ShopMgr::Instance();
    // The mark on the old item and the new choice belong together, hence one transaction for both.
    LocalSave::Transaction("choose the item in use", [&] {
        // Has to run before SetUseItemId, after which UseItemId() would no longer name the old
        // item. The key is written only if it is not already 1.
        if (std::shared_ptr<ShopItemInfo> current = shop.GetItemInfo(shop.UseItemId()))
            if (LocalSave::GetInt(current->UnLockKey(), 0) != 1) LocalSave::SetInt(current->UnLockKey(), 1);
        shop.SetUseItemId(shopItemInfo->refShop->ItemId);
    });
}

void ShopItemView::OnLockClick() {
    if (shopItemInfo && onInfo) onInfo(shopItemInfo);
}

std::string ShopItemView::NeedText(const RefShop& record) {
    switch (record.UnLockType) {
    case UnLockType::Gold:
        return GameText::Format("shop.needGold", std::to_string(record.Param));
    case UnLockType::Task:
        return GameText::Get("shop.needTask");
    case UnLockType::None:
        return GameText::Get("shop.free");
    }
    return "";
}

} // namespace game
