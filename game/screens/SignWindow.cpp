/*
 * Shows the sign-in days as reused template clones, together with the player's gold. Opening has
 * SignMgr recompute the days and then binds the views to them; the bus listeners only read what
 * the managers already hold. A claim tapped in a day's view goes to SignMgr, and the resulting
 * SignDayChange comes back here and rebinds the list while that tap is still being handled.
 */
#include "game/screens/SignWindow.h"

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Send.h"
#include "game/core/Util.h"
#include "game/progress/CurrencyMgr.h"
#include "game/progress/SignMgr.h"

namespace game {

SignWindow::~SignWindow() = default;

void SignWindow::InitCtrl() {
    btnClose = Util::GetChildControl<engine::Button>(gameObject(), "btnClose");
    if (auto* rect = Util::GetChildControl<engine::RectTransform>(gameObject(), "panelDay/dayPrefab")) {
        dayPrefab = rect->gameObject();
        dayPrefab->SetActive(false);
    }
    transListParent = Util::GetChildControl<engine::Transform>(gameObject(), "panelDay");
    txtGold = Util::GetChildControl<engine::Text>(gameObject(), "BG/gold/txtGold");
}

// The days' states depend on today's date: the game may have run past midnight since
// they were last computed, so they are recomputed on every opening.
void SignWindow::OnPreOpen() {
    // Must precede the window's own RefreshList below, which only displays the states stored in
    // the days.
    SignMgr::Instance().RefreshList();
    ShowGold(CurrencyMgr::Instance().Gold());
    RefreshList();
}

MsgSubscriptions SignWindow::Subscriptions() {
    return {
        Subscribe<SendType::SignDayChange, &SignWindow::OnSignDayChange>(this),
        Subscribe<SendType::GoldChange, &SignWindow::OnGoldChange>(this),
    };
}

void SignWindow::InitMsg() {
    if (engine::Button* close = btnClose.Get()) close->onClick.AddListener(this, &SignWindow::OnCloseClick);
    Send::RegisterAll(Subscriptions());
}

void SignWindow::ClearMsg() {
    if (engine::Button* close = btnClose.Get())
        close->onClick.RemoveListener(this, &SignWindow::OnCloseClick);
    Send::UnregisterAll(Subscriptions());
}

void SignWindow::OnSignDayChange() {
    RefreshList();
}

// Only the figure changes: unlike in the shop, no day's state shown here depends on the gold.
void SignWindow::OnGoldChange(const MsgOf<SendType::GoldChange>& msg) {
    ShowGold(msg.gold);
}

void SignWindow::OnCloseClick() {
    WindowMgr::Instance().CloseWindow<SignWindow>();
}

void SignWindow::RefreshList() {
    // Copying the list keeps the days alive and the indices valid for the whole loop, even if the
    // manager's list changes meanwhile.
    const std::vector<std::shared_ptr<SignInfo>> days = SignMgr::Instance().signInfoList;
    engine::GameObject* prefab = dayPrefab.Get();
    const size_t n = days.size();
    for (size_t i = 0; i < n; ++i) {
        if (i >= signProxyList.size()) {
            if (!prefab || !transListParent) return;
            engine::GameObject* clone = engine::Object::Instantiate(prefab, transListParent.Get());
            signProxyList.push_back(std::make_unique<SignItemView>(clone));
        }
        signProxyList[i]->SetData(days[i]);
    }
    // Views beyond the list keep their clones for reuse: with 7 views and 5 days, views 5 and 6
    // are cleared.
    for (size_t i = n; i < signProxyList.size(); ++i)
        signProxyList[i]->ClearData();
}

void SignWindow::ShowGold(int32_t gold) {
    if (engine::Text* text = txtGold.Get()) text->text = std::to_string(gold);
}

} // namespace game
