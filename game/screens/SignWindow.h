// The daily sign-in: one view per sign-in day, made from the day template inside the
// window and reused on every refresh, with the player's gold. The day that can be
// signed today shows a claim button; claiming it pays its gold.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/MsgSubscription.h"
#include "game/screens/SignItemView.h"
#include "game/windowkit/BaseWindowWrapper.h"

#include <memory>
#include <vector>

namespace game {

class SignWindow : public BaseWindowWrapper<SignWindow> {
    GAME_WINDOW(SignWindow)
public:
    SignWindow() = default;
    /// A copy is a fresh window: its own creation step finds its controls.
    SignWindow(const SignWindow& other) : BaseWindowWrapper(other) {}
    ~SignWindow() override;

    /// One view per clone, in list order; reused, never removed.
    std::vector<std::unique_ptr<SignItemView>> signProxyList;
    /// "panelDay/dayPrefab": the hidden day template.
    engine::Ref<engine::GameObject> dayPrefab;
    /// "panelDay": parent of the clones.
    engine::Ref<engine::Transform> transListParent;
    /// "btnClose".
    engine::Ref<engine::Button> btnClose;
    /// "BG/gold/txtGold": the player's gold.
    engine::Ref<engine::Text> txtGold;

    /// Bus listener of SignDayChange (payload ignored).
    void OnSignDayChange();
    /// Bus listener of GoldChange: element 1 is the new gold.
    void OnGoldChange(const MsgOf<SendType::GoldChange>& msg);
    void OnCloseClick();
    /// One view per sign-in day, in order; surplus views hidden.
    void RefreshList();

protected:
    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    /// The bus subscriptions InitMsg registers and ClearMsg removes.
    MsgSubscriptions Subscriptions();

private:
    void ShowGold(int32_t gold);
};

} // namespace game
