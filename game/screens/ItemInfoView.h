// The item detail panel of the shop: an item's name, a preview of its look, its
// description in the interface language, what unlocks it and the progress toward that,
// with an unlock button shown only while the item is locked. The button is disabled, and
// says what is missing, while the condition does not hold. Bound to the panel's object;
// its button listeners live as long as the view.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/ShopItemInfo.h"
#include "game/screens/LookPreview.h"

#include <memory>
#include <string>

namespace game {

class ItemInfoView {
public:
    /// Finds the controls below `_go`, listens to its two buttons and hides the panel.
    explicit ItemInfoView(engine::GameObject* _go);
    ~ItemInfoView();
    ItemInfoView(const ItemInfoView&) = delete;
    ItemInfoView& operator=(const ItemInfoView&) = delete;

    /// Shows the panel with the item's name, look, description, condition and progress.
    void OpenInfo(std::shared_ptr<ShopItemInfo> _itemInfo);
    /// Tries to unlock the item; the panel closes only when that succeeds.
    void OnUnLockClick();
    /// Hides the panel.
    void OnCloseClick();
    /// True while the panel is shown.
    bool IsOpen() const;

    /// What unlocks an item, as a sentence in the interface language.
    static std::string ConditionText(const ShopItemInfo& item);
    /// The unlock button's caption: "UNLOCK" when the condition holds, else what is missing
    /// ("120 gold to go", "TASK NOT DONE").
    static std::string UnlockCaption(const ShopItemInfo& item, bool canUnlock);

    engine::Ref<engine::GameObject> go;
    std::shared_ptr<ShopItemInfo> itemInfo;
    engine::Ref<engine::Text> txtDesc;      ///< "Message/info": the item's description
    engine::Ref<engine::Text> txtProgress;  ///< "Message/process"
    engine::Ref<engine::Button> btnClose;   ///< "Button/btnOK"
    engine::Ref<engine::Button> btnUnLock;  ///< "Button/btnUnlock"
    engine::Ref<engine::Text> txtTitle;     ///< "Message/title": the item's name
    engine::Ref<engine::Text> txtCondition; ///< "Message/condition": what unlocks it
    engine::Ref<engine::Text> txtUnLock;    ///< "Button/btnUnlock/Text"
    LookPreview preview;                    ///< "Message/preview"

private:
    void ShowUnlockButton(bool shown, bool canUnlock);
};

} // namespace game
