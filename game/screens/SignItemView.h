// One day of the sign-in window, bound to a clone of the window's day template: the day
// caption, the gold reward, and exactly one of the claim button (can sign now), the
// signed mark and the locked button.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/SignInfo.h"

#include <memory>

namespace game {

class SignItemView {
public:
    /// Binds the view to `_signGo` and listens to its two buttons for the view's whole life.
    explicit SignItemView(engine::GameObject* _signGo);
    ~SignItemView();
    SignItemView(const SignItemView&) = delete;
    SignItemView& operator=(const SignItemView&) = delete;

    /// Shows the clone with the day.
    void SetData(std::shared_ptr<SignInfo> _signInfo);
    /// Shows the day's state, caption and reward.
    void Refresh();
    /// Forgets the day and hides the clone (it is kept for a later refresh).
    void ClearData();
    /// Claims the day (when it can be signed now), then shows its new state.
    void OnGetClick();
    /// A locked day does nothing when tapped.
    void OnLockClick() {}

    engine::Ref<engine::GameObject> signGo;
    std::shared_ptr<SignInfo> signInfo;
    engine::Ref<engine::Image> imgGet;     ///< "imgGet": the signed mark
    engine::Ref<engine::Button> btnCanGet; ///< "btnCanGet": the claim button
    engine::Ref<engine::Button> btnLock;   ///< "btnLock": the locked-day button
    engine::Ref<engine::Text> txtDay;      ///< "txtDay": "Day 3"
    engine::Ref<engine::Text> txtReward;   ///< "txtReward": the gold reward
};

} // namespace game
