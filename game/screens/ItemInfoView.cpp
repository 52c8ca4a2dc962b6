/*
 * Drives one reusable panel from a shop item: the constructor binds the controls by path, and
 * OpenInfo refills the same texts, preview and button for the item it is given. The item stays in
 * itemInfo afterwards, because the unlock press comes later and acts on it. Controls are held as
 * Refs and tested at each use, so one that was not found leaves its own part unfilled while the
 * rest still works.
 */
#include "game/screens/ItemInfoView.h"

#include "game/core/Util.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/TaskMgr.h"
#include "game/screens/TaskText.h"
#include "game/tables/GameText.h"
#include "game/tables/ItemLookTable.h"
#include "game/tables/RefTask.h"

namespace game {
namespace {
// The unlock button: orange when it can be pressed, dark grey (white text still readable)
// when the condition does not hold.
const engine::Color kUnlockReady(1.0f, 0.596f, 0.0f, 1);
const engine::Color kUnlockDisabled(0.40f, 0.40f, 0.42f, 1);

engine::GameObject* PreviewOf(engine::GameObject* panel) {
    auto* t = panel ? Util::GetChildControl<engine::Transform>(panel, "Message/preview") : nullptr;
    return t ? t->gameObject() : nullptr;
}
} // namespace

// PreviewOf reads the parameter because go is still empty while the initialiser list runs; it is
// assigned in the body.
ItemInfoView::ItemInfoView(engine::GameObject* _go) : preview(PreviewOf(_go)) {
    go = _go;
    txtDesc = Util::GetChildControl<engine::Text>(_go, "Message/info");
    txtProgress = Util::GetChildControl<engine::Text>(_go, "Message/process");
    btnClose = Util::GetChildControl<engine::Button>(_go, "Button/btnOK");
    btnUnLock = Util::GetChildControl<engine::Button>(_go, "Button/btnUnlock");
    txtTitle = Util::GetChildControl<engine::Text>(_go, "Message/title");
    txtCondition = Util::GetChildControl<engine::Text>(_go, "Message/condition");
    txtUnLock = Util::GetChildControl<engine::Text>(_go, "Button/btnUnlock/Text");
    if (engine::Button* b = btnClose.Get()) b->onClick.AddListener(this, &ItemInfoView::OnCloseClick);
    if (engine::Button* b = btnUnLock.Get()) {
        b->onClick.AddListener(this, &ItemInfoView::OnUnLockClick);
        b->disabledColor = engine::Color::White(); // the panel tints it itself, opaque
    }
    if (_go) _go->SetActive(false);
}

// Both buttons were given a raw `this`, so the listeners must go before the view does, or a later
// press would call into a destroyed object.
ItemInfoView::~ItemInfoView() {
    if (engine::Button* b = btnClose.Get()) b->onClick.RemoveListener(this, &ItemInfoView::OnCloseClick);
    if (engine::Button* b = btnUnLock.Get()) b->onClick.RemoveListener(this, &ItemInfoView::OnUnLockClick);
}

// Param changes meaning with UnLockType: an amount of gold for Gold, a task id for Task. An
// UnLockType value outside the three cases gives an empty text.
std::string ItemInfoView::ConditionText(const ShopItemInfo& item) {
    const RefShop& record = *item.refShop;
    switch (record.UnLockType) {
    case UnLockType::None:
        return GameText::Get("unlock.none");
    case UnLockType::Gold:
        return GameText::Format("unlock.gold", std::to_string(record.Param));
    case UnLockType::Task: {
        // An id without a task row still yields a sentence, with "?" in place of the condition.
        std::shared_ptr<const RefTask> task = RefTask::GetRef(record.Param);
        return GameText::Format("unlock.task", task ? TaskText::Condition(*task) : "?");
    }
    }
    return "";
}

// The caller decides canUnlock; this only words the result. With a Param of 500 and 380 gold held,
// the missing amount is 500 - 380 = 120. A condition that fails and is not Gold gets the task
// caption.
std::string ItemInfoView::UnlockCaption(const ShopItemInfo& item, bool canUnlock) {
    if (canUnlock) return GameText::Get("unlock.button");
    if (item.refShop->UnLockType == UnLockType::Gold)
        return GameText::Format("unlock.missingGold",
                                std::to_string(item.refShop->Param - CurrencyMgr::Instance().Gold()));
    return GameText::Get("unlock.missingTask");
}

// A null item is stored and ends the call there: the panel keeps its state, and OnUnLockClick then
// does nothing.
void ItemInfoView::OpenInfo(std::shared_ptr<ShopItemInfo> _itemInfo) {
    itemInfo = std::move(_itemInfo);
    if (!itemInfo) return;
    if (engine::GameObject* panel = go.Get()) {
        panel->SetActive(true);
        panel->transform()->SetAsLastSibling(); // above the item list
    }
    const int32_t id = itemInfo->refShop->ItemId;
    const std::string desc = ItemLookTable::Instance().DescOf(id);
    // The look table's description wins; the item's own text is used only when that one is empty.
    if (engine::Text* t = txtDesc.Get()) t->text = desc.empty() ? itemInfo->GetDesc() : desc;
    if (engine::Text* t = txtProgress.Get()) t->text = itemInfo->GetProgress();
    if (engine::Text* t = txtTitle.Get()) t->text = ItemLookTable::Instance().NameOf(id);
    if (engine::Text* t = txtCondition.Get()) t->text = ConditionText(*itemInfo);
    preview.Show(id);
    const bool locked = itemInfo->itemState == ShopItemState::Lock;
    // CanUnLock is asked only for a locked item, since the && stops at the first false.
    ShowUnlockButton(locked, locked && itemInfo->CanUnLock());
}

// The caption reads itemInfo without a test, so call this only once OpenInfo has found the item
// non-null. A hidden button returns early and keeps its old tint and caption, which are set again
// the next time it is shown.
void ItemInfoView::ShowUnlockButton(bool shown, bool canUnlock) {
    engine::Button* unlock = btnUnLock.Get();
    if (!unlock) return;
    unlock->gameObject()->SetActive(shown);
    if (!shown) return;
    unlock->interactable = canUnlock;
    if (auto* image = unlock->gameObject()->GetComponent<engine::Image>())
        image->color = canUnlock ? kUnlockReady : kUnlockDisabled;
    if (engine::Text* caption = txtUnLock.Get()) caption->text = UnlockCaption(*itemInfo, canUnlock);
}

void ItemInfoView::OnUnLockClick() {
    if (!itemInfo) return;
    if (itemInfo->TryUnLockItem() == UnLockItemResult::Success) OnCloseClick();
}

void ItemInfoView::OnCloseClick() {
    if (engine::GameObject* panel = go.Get()) panel->SetActive(false);
}

// Reads the panel's own active flag, the one OpenInfo and OnCloseClick set; without a panel the
// answer is false.
bool ItemInfoView::IsOpen() const {
    const engine::GameObject* panel = go.Get();
    return panel && panel->activeSelf();
}

} // namespace game
