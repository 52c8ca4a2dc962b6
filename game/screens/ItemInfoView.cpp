#include "game/screens/ItemInfoView.h"

#include "game/windows/Util.h"

namespace game {

ItemInfoView::ItemInfoView(engine::GameObject* _go) {
    go = _go;
    txtDesc = Util::GetChildControl<engine::Text>(_go, "Message/info");
    txtProgress = Util::GetChildControl<engine::Text>(_go, "Message/process");
    btnClose = Util::GetChildControl<engine::Button>(_go, "Button/btnOK");
    btnUnLock = Util::GetChildControl<engine::Button>(_go, "Button/btnUnlock");
    txtTitle = Util::GetChildControl<engine::Text>(_go, "Message/title");
    if (engine::Button* b = btnClose.Get()) b->onClick.AddListener(this, &ItemInfoView::OnCloseClick);
    if (engine::Button* b = btnUnLock.Get()) b->onClick.AddListener(this, &ItemInfoView::OnUnLockClick);
    if (_go) _go->SetActive(false);
}

ItemInfoView::~ItemInfoView() {
    if (engine::Button* b = btnClose.Get()) b->onClick.RemoveListener(this, &ItemInfoView::OnCloseClick);
    if (engine::Button* b = btnUnLock.Get()) b->onClick.RemoveListener(this, &ItemInfoView::OnUnLockClick);
}

void ItemInfoView::OpenInfo(std::shared_ptr<ShopItemInfo> _itemInfo) {
    itemInfo = std::move(_itemInfo);
    if (!itemInfo) return;
    if (engine::GameObject* panel = go.Get()) {
        panel->SetActive(true);
        panel->transform()->SetAsLastSibling(); // above the item list
    }
    if (engine::Text* desc = txtDesc.Get()) desc->text = itemInfo->GetDesc();
    if (engine::Text* progress = txtProgress.Get()) progress->text = itemInfo->GetProgress();
    if (engine::Text* title = txtTitle.Get()) title->text = "#" + std::to_string(itemInfo->refShop->ItemId);
    if (engine::Button* unlock = btnUnLock.Get())
        unlock->gameObject()->SetActive(itemInfo->itemState == ShopItemState::Lock);
}

void ItemInfoView::OnUnLockClick() {
    if (!itemInfo) return;
    if (itemInfo->TryUnLockItem() == UnLockItemResult::Success) OnCloseClick();
}

void ItemInfoView::OnCloseClick() {
    if (engine::GameObject* panel = go.Get()) panel->SetActive(false);
}

bool ItemInfoView::IsOpen() const {
    const engine::GameObject* panel = go.Get();
    return panel && panel->activeSelf();
}

} // namespace game
