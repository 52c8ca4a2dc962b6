// One item of the shop window, bound to a clone of the window's item template: shows the
// item's name, a preview of its look and its state (in use, usable, locked with what
// unlocks it).
// Tapping a usable item makes it the item in use; tapping the lock of a locked item asks
// the window to show the item's details.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/ShopItemInfo.h"
#include "game/screens/LookPreview.h"

#include <functional>
#include <memory>

namespace game {

class ShopItemView {
public:
    /// Called with the item when the player asks for its details.
    using InfoRequest = std::function<void(const std::shared_ptr<ShopItemInfo>&)>;

    /// Binds the view to `clone` and listens to its buttons for the view's whole life.
    ShopItemView(engine::GameObject* clone, InfoRequest onInfo);
    ~ShopItemView();
    ShopItemView(const ShopItemView&) = delete;
    ShopItemView& operator=(const ShopItemView&) = delete;

    /// Shows the clone with the item.
    void SetData(std::shared_ptr<ShopItemInfo> itemInfo);
    /// Forgets the item and hides the clone (it is kept for a later refresh).
    void ClearData();
    /// Shows the item's state: exactly one of "inUse", "canUse" and "lock".
    void Refresh();
    /// A tap on the item: a usable item becomes the item in use; others ignore it.
    void OnClick();
    /// A tap on the lock: the item's details.
    void OnLockClick();

    engine::Ref<engine::GameObject> itemGo;
    std::shared_ptr<ShopItemInfo> shopItemInfo;
    engine::Ref<engine::Button> btnClick;

    LookPreview preview;                      ///< "preview": the item's look
    engine::Ref<engine::Text> txtName;        ///< "txtName": the item's name
    engine::Ref<engine::GameObject> goInUse;  ///< "inUse": the badge of the item in use
    engine::Ref<engine::GameObject> goCanUse; ///< "canUse": the hint of a usable item
    engine::Ref<engine::Button> btnLock;      ///< "lock": the cover of a locked item
    engine::Ref<engine::Text> txtNeed;        ///< "lock/txtNeed": what unlocks it

    /// The caption of what unlocks an item: "500 gold", "Task", "Free" (interface language).
    static std::string NeedText(const RefShop& record);

private:
    InfoRequest onInfo;
};

} // namespace game
