// The shop: one view per shop item, made from the item template inside the window and
// reused on every refresh, the player's gold, and the item detail panel. A usable item
// becomes the item in use when tapped; a locked item's lock opens its details, whose
// unlock button unlocks it once its condition holds.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/MsgSubscription.h"
#include "game/screens/ItemInfoView.h"
#include "game/screens/ShopItemView.h"
#include "game/windowkit/BaseWindowWrapper.h"

#include <memory>
#include <vector>

namespace game {

class ShopWindow : public BaseWindowWrapper<ShopWindow> {
    GAME_WINDOW(ShopWindow)
public:
    ShopWindow() = default;
    /// A copy is a fresh window: its own creation step finds its controls and makes its views.
    ShopWindow(const ShopWindow& other) : BaseWindowWrapper(other) {}
    ~ShopWindow() override;

    /// One view per clone, in list order; reused, never removed.
    std::vector<std::unique_ptr<ShopItemView>> itemProxyList;
    /// "Panel/items/item": the hidden item template.
    engine::Ref<engine::GameObject> itemPrefab;
    /// "Panel/items": parent of the clones.
    engine::Ref<engine::Transform> transListParent;
    /// "btnClose".
    engine::Ref<engine::Button> btnClose;
    /// "Panel/gold/txtGold": the player's gold.
    engine::Ref<engine::Text> txtGold;
    /// The detail panel at "InfoPanel" (none when the template lacks it).
    std::unique_ptr<ItemInfoView> infoView;

    /// Bus listener of UseItemChange: the states follow the new item in use, then the list.
    void OnUseItemChange();
    /// Bus listener of UnLockItemSuccess (payload ignored).
    void OnUnLockItem();
    /// Bus listener of GoldChange: element 1 is the new gold.
    void OnGoldChange(const MsgOf<SendType::GoldChange>& msg);
    void OnCloseClick();
    /// One view per item of the shop, in order; surplus views hidden.
    void RefreshList();

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    /// The bus subscriptions InitMsg registers and ClearMsg removes.
    MsgSubscriptions Subscriptions();

private:
    /// Every item's state recomputed from the store, then the list.
    void RefreshStates();
    void ShowGold(int32_t gold);
    void ShowInfo(const std::shared_ptr<ShopItemInfo>& item);
};

} // namespace game
