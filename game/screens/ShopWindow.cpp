/*
 * Lists the shop's items as reused template clones and keeps them, the gold figure and the detail
 * panel in step with the progress managers. InitCtrl finds the controls, OnPreOpen fills them, and
 * InitMsg and ClearMsg add and remove the listeners as a pair. The bus messages lead to
 * RefreshList, which binds the view at each index to the item at that index in ShopMgr's list.
 * Only opening and a change of the item in use recompute the items' states first.
 */
#include "game/screens/ShopWindow.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Send.h"
#include "game/core/Util.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/ShopMgr.h"

namespace game {

ShopWindow::~ShopWindow() = default;

void ShopWindow::InitCtrl() {
    if (auto* rect = Util::GetChildControl<engine::RectTransform>(gameObject(), "Panel/items/item"))
        itemPrefab = rect->gameObject();
    transListParent = Util::GetChildControl<engine::Transform>(gameObject(), "Panel/items");
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "btnClose");
    txtGold = Util::GetChildControl<engine::Text>(gameObject(), "Panel/gold/txtGold");
    // The template stays inactive and serves only as the pattern for clones; SetData is what shows
    // a clone.
    if (engine::GameObject* item = itemPrefab.Get()) item->SetActive(false);
    if (auto* panel = Util::GetChildControl<engine::Transform>(gameObject(), "InfoPanel"))
        infoView = std::make_unique<ItemInfoView>(panel->gameObject());
}

// The item in use may have changed while the window was closed.
void ShopWindow::OnPreOpen() {
    if (infoView) infoView->OnCloseClick();
    ShowGold(CurrencyMgr::Instance().Gold());
    RefreshStates();
}

MsgSubscriptions ShopWindow::Subscriptions() {
    return {
        Subscribe<SendType::UseItemChange, &ShopWindow::OnUseItemChange>(this),
        Subscribe<SendType::UnLockItemSuccess, &ShopWindow::OnUnLockItem>(this),
        Subscribe<SendType::GoldChange, &ShopWindow::OnGoldChange>(this),
    };
}

void ShopWindow::InitMsg() {
    Send::RegisterAll(Subscriptions());
    if (engine::Button* close = btnClose.Get()) close->onClick.AddListener(this, &ShopWindow::OnCloseClick);
}

void ShopWindow::ClearMsg() {
    // The list is built anew here, so removal relies on it naming the same messages and methods
    // that InitMsg registered.
    Send::UnregisterAll(Subscriptions());
    if (engine::Button* close = btnClose.Get())
        close->onClick.RemoveListener(this, &ShopWindow::OnCloseClick);
}

// Writing the item in use recomputes no state by itself; without this the item just
// chosen would still show as usable and the old one as in use.
void ShopWindow::OnUseItemChange() {
    RefreshStates();
}

void ShopWindow::RefreshStates() {
    // The items go first: the views display the state stored in them, so rebinding before this
    // loop would show the old one.
    for (const auto& item : ShopMgr::Instance().itemInfoList)
        item->Refresh();
    RefreshList();
}

void ShopWindow::OnUnLockItem() {
    RefreshList();
}

// The locked items the gold now pays for say so.
void ShopWindow::OnGoldChange(const MsgOf<SendType::GoldChange>& msg) {
    ShowGold(msg.gold);
    RefreshList();
}

void ShopWindow::OnCloseClick() {
    WindowMgr::Instance().CloseWindow<ShopWindow>();
}

void ShopWindow::RefreshList() {
    const std::vector<std::shared_ptr<ShopItemInfo>> items = ShopMgr::Instance().itemInfoList;
    engine::GameObject* prefab = itemPrefab.Get();
    const size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= itemProxyList.size()) {
            // With 3 views and 5 items, i = 3 and i = 4 each add a clone. Leaving early here skips
            // no hiding: there are fewer views than items at this point, so none is surplus.
            if (!prefab || !transListParent) return;
            engine::GameObject* clone = engine::Object::Instantiate(prefab, transListParent.Get());
            itemProxyList.push_back(std::make_unique<ShopItemView>(
                clone, [this](const std::shared_ptr<ShopItemInfo>& item) { ShowInfo(item); }));
        }
        itemProxyList[i]->SetData(items[i]);
    }
    for (size_t i = n; i < itemProxyList.size(); ++i)
        itemProxyList[i]->ClearData();
}

void ShopWindow::ShowGold(int32_t gold) {
    if (engine::Text* text = txtGold.Get()) text->text = std::to_string(gold);
}

void ShopWindow::ShowInfo(const std::shared_ptr<ShopItemInfo>& item) {
    if (infoView) infoView->OpenInfo(item);
}

} // namespace game
