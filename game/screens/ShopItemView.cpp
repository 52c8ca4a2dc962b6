#include "game/screens/ShopItemView.h"

#include "game/core/LocalSave.h"
#include "game/progress/ShopMgr.h"
#include "game/windows/Util.h"

#include <array>

namespace game {
namespace {
// One cheerful colour per item, repeating after eight.
constexpr std::array<engine::Color, 8> kItemColours = {
    engine::Color(0.96f, 0.30f, 0.30f, 1), engine::Color(0.25f, 0.55f, 0.96f, 1),
    engine::Color(1.00f, 0.80f, 0.20f, 1), engine::Color(0.30f, 0.78f, 0.40f, 1),
    engine::Color(0.66f, 0.42f, 0.90f, 1), engine::Color(1.00f, 0.55f, 0.20f, 1),
    engine::Color(1.00f, 0.50f, 0.75f, 1), engine::Color(0.20f, 0.75f, 0.75f, 1)};

engine::Color ColourOf(int32_t itemId) {
    const size_t n = kItemColours.size();
    return kItemColours[static_cast<size_t>((itemId % static_cast<int32_t>(n) + n) % n)];
}

void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}
} // namespace

ShopItemView::ShopItemView(engine::GameObject* clone, InfoRequest request) : onInfo(std::move(request)) {
    itemGo = clone;
    btnClick = clone->GetComponent<engine::Button>();
    imgIcon = Util::GetChildControl<engine::Image>(clone, "icon");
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
    const ShopItemState state = shopItemInfo->itemState;
    if (engine::Image* icon = imgIcon.Get()) icon->color = ColourOf(record.ItemId);
    if (engine::Text* name = txtName.Get()) name->text = "#" + std::to_string(record.ItemId);
    SetShown(goInUse.Get(), state == ShopItemState::InUse);
    SetShown(goCanUse.Get(), state == ShopItemState::CanUse);
    if (engine::Button* lock = btnLock.Get()) SetShown(lock->gameObject(), state == ShopItemState::Lock);
    if (engine::Text* need = txtNeed.Get()) need->text = NeedText(record);
}

// The item in use may never have been unlocked (the first item is in use from the start);
// it stays the player's once another is chosen, instead of turning locked.
void ShopItemView::OnClick() {
    if (!shopItemInfo || shopItemInfo->itemState != ShopItemState::CanUse) return;
    ShopMgr& shop = ShopMgr::Instance();
    LocalSave::Transaction("choose the item in use", [&] {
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
        return std::to_string(record.Param) + " gold";
    case UnLockType::Task:
        return "Task";
    case UnLockType::None:
        return "Free";
    }
    return "";
}

} // namespace game
