// What play earns, shown where it happens: a figure ("+10", "+20" on a combo of two, ...)
// floating up from each balloon hung, and coins flying from each knocked-out enemy to the
// gold counter. Both are clones of templates in the play overlay, made once when the
// window is made and reused, so play makes no objects for them.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

class HitPopups {
public:
    /// Clones kept of each template: more at once reuse the oldest.
    static constexpr int kPopups = 8;
    static constexpr int kCoins = 10;
    /// Unscaled seconds a figure floats, and how far it rises (canvas units).
    static constexpr float kPopupSeconds = 0.8f;
    static constexpr float kPopupRise = 70;
    /// Unscaled seconds a coin takes to the gold counter; coins of one enemy leave one after
    /// the other, kCoinGap apart.
    static constexpr float kCoinSeconds = 0.6f;
    static constexpr float kCoinGap = 0.08f;
    /// Coins drawn per knock-out.
    static constexpr int kCoinsPerKnockout = 3;

    /// Finds "Hud" with its templates "Hud/Popup" and "Hud/CoinFly" and "Hud/Gold/Coin" (the
    /// coins' goal) under the main window, and makes the clones.
    void Find(engine::GameObject* window);
    /// A level has just been set up: nothing floating.
    void OnLevelStart();
    /// Takes what play has earned since the last frame and moves what is under way.
    void Refresh(float unscaledDeltaTime);

    /// The figure of a hit: "+10", or "+30 x3" on a combo of three.
    static std::string PopupText(int points, int combo);

private:
    struct Flying {
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::Text> text; // figures only
        engine::Vector2 from{0, 0}, to{0, 0};
        float age = 0, wait = 0, seconds = 0;
        bool busy = false;
    };
    void MakeClones(engine::GameObject* window, const char* path, int count, std::vector<Flying>& into);
    Flying& NextFree(std::vector<Flying>& pool);
    /// The canvas point of the overlay (origin bottom-left) under a world point, none when
    /// it lies behind the camera.
    std::optional<engine::Vector2> OverlayPointOf(const engine::Vector3& world) const;
    std::optional<engine::Vector2> GoldPoint() const;
    void Take();
    static void Step(Flying& f, float dt, bool isCoin);

    engine::Ref<engine::RectTransform> hud;
    engine::Ref<engine::RectTransform> goldCoin;
    std::vector<Flying> popups, coins;
    size_t nextPopup = 0, nextCoin = 0;
};

} // namespace game
