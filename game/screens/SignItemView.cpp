/*
 * Binds one sign-in day to a template clone and turns a tap on its claim button into a SignMgr
 * sign-in. SetData stores the day, shows the clone and calls Refresh, which derives the visible
 * control and both texts from that day. ClearData drops the day, after which Refresh and
 * OnGetClick do nothing until the next SetData.
 */
#include "game/screens/SignItemView.h"

#include "game/core/Util.h"
#include "game/progress/SignMgr.h"

#include <string>

namespace game {
namespace {
// Switches the control's whole game object, not just the component. A control the template lacks
// is skipped, and SetActive is called only on a real change.
void SetShown(engine::Component* control, bool shown) {
    if (!control) return;
    engine::GameObject* go = control->gameObject();
    if (go->activeSelf() != shown) go->SetActive(shown);
}
} // namespace

SignItemView::SignItemView(engine::GameObject* _signGo) {
    signGo = _signGo;
    btnCanGet = Util::GetChildControl<engine::Button>(_signGo, "btnCanGet");
    btnLock = Util::GetChildControl<engine::Button>(_signGo, "btnLock");
    imgGet = Util::GetChildControl<engine::Image>(_signGo, "imgGet");
    txtDay = Util::GetChildControl<engine::Text>(_signGo, "txtDay");
    txtReward = Util::GetChildControl<engine::Text>(_signGo, "txtReward");
    if (engine::Button* b = btnCanGet.Get()) b->onClick.AddListener(this, &SignItemView::OnGetClick);
    if (engine::Button* b = btnLock.Get()) b->onClick.AddListener(this, &SignItemView::OnLockClick);
}

// The buttons were given this view's raw address, so the same object and method pairs must be
// removed before the view goes.
SignItemView::~SignItemView() {
    if (engine::Button* b = btnCanGet.Get()) b->onClick.RemoveListener(this, &SignItemView::OnGetClick);
    if (engine::Button* b = btnLock.Get()) b->onClick.RemoveListener(this, &SignItemView::OnLockClick);
}

void SignItemView::SetData(std::shared_ptr<SignInfo> _signInfo) {
    signInfo = std::move(_signInfo);
    if (engine::GameObject* go = signGo.Get(); go && !go->activeSelf()) go->SetActive(true);
    Refresh();
}

void SignItemView::Refresh() {
    if (!signInfo) return;
    const SignState state = signInfo->signState;
    // The three tests read one state value, so no two controls can show together: for CanSign the
    // claim button is on, the lock and the signed mark off.
    SetShown(btnCanGet.Get(), state == SignState::CanSign);
    SetShown(btnLock.Get(), state == SignState::SignLock);
    SetShown(imgGet.Get(), state == SignState::Signed);
    if (engine::Text* reward = txtReward.Get()) reward->text = std::to_string(signInfo->refSign->RewardNum);
    if (engine::Text* day = txtDay.Get()) day->text = "Day " + std::to_string(signInfo->refSign->Day);
}

void SignItemView::ClearData() {
    signInfo = nullptr;
    if (engine::GameObject* go = signGo.Get(); go && go->activeSelf()) go->SetActive(false);
}

// The list refresh that the sign-in's SignDayChange sets off runs before the day itself
// is marked signed; this second refresh is what shows the claimed day as signed.
void SignItemView::OnGetClick() {
    if (!signInfo) return;
    const std::shared_ptr<SignInfo> day = signInfo; // the list refresh may rebind this view
    SignMgr::Instance().TrySign(day->refSign->Day);
    // Draws whatever day the view is bound to by now, and returns at once if the list refresh
    // cleared it.
    Refresh();
}

} // namespace game
