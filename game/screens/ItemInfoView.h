// The item detail panel of the shop: an item's unlock description and its progress
// toward the condition, with an unlock button shown only while the item is locked.
// Bound to the panel's object; its button listeners live as long as the view.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progress/ShopItemInfo.h"

#include <memory>

namespace game {

class ItemInfoView {
public:
    /// Finds the controls below `_go`, listens to its two buttons and hides the panel.
    explicit ItemInfoView(engine::GameObject* _go);
    ~ItemInfoView();
    ItemInfoView(const ItemInfoView&) = delete;
    ItemInfoView& operator=(const ItemInfoView&) = delete;

    /// Shows the panel with the item's description and progress.
    void OpenInfo(std::shared_ptr<ShopItemInfo> _itemInfo);
    /// Tries to unlock the item; the panel closes only when that succeeds.
    void OnUnLockClick();
    /// Hides the panel.
    void OnCloseClick();
    /// True while the panel is shown.
    bool IsOpen() const;

    engine::Ref<engine::GameObject> go;
    std::shared_ptr<ShopItemInfo> itemInfo;
    engine::Ref<engine::Text> txtDesc;     ///< "Message/info"
    engine::Ref<engine::Text> txtProgress; ///< "Message/process"
    engine::Ref<engine::Button> btnClose;  ///< "Button/btnOK"
    engine::Ref<engine::Button> btnUnLock; ///< "Button/btnUnlock"
    engine::Ref<engine::Text> txtTitle;    ///< "Message/title": "#" and the ItemId
};

} // namespace game
